#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

namespace tuk {

// Runs work on a thread whose stack is 256 KiB, far less than recursion over a deep shape would
// need.
inline void onASmallStack(const std::function<void()>& work) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
  pthread_t thread;
  auto* job = const_cast<std::function<void()>*>(&work);
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* w) -> void* {
                  (*static_cast<std::function<void()>*>(w))();
                  return nullptr;
                },
                job),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

}  // namespace tuk
