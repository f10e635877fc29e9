#pragma once

// While a FailingNew lives, the global operator new of its thread serves count more requests
// and then throws std::bad_alloc, as it would when memory runs out.
class FailingNew {
 public:
  explicit FailingNew(long count);
  FailingNew(const FailingNew&) = delete;
  FailingNew& operator=(const FailingNew&) = delete;
  ~FailingNew();

  // Whether a request was refused.
  bool refused() const;
};
