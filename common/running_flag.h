#pragma once

namespace mivora {

// Tells whether a routine that yields is running, so that a call arriving
// inside one of its yields can see it.
class RunningFlag {
 public:
  bool Running() const { return running_; }

  // Marks the routine as running for the scope's life.
  class Scope {
   public:
    explicit Scope(RunningFlag& flag) : flag_(flag) { flag_.running_ = true; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { flag_.running_ = false; }

   private:
    RunningFlag& flag_;
  };

 private:
  bool running_ = false;
};

}  // namespace mivora
