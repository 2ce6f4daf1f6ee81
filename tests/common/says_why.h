#pragma once
// A call that reports its failure through an error text, asserted to succeed: the assertion's
// failure says what the call said, where passing a null error pointer would say nothing.
//   ASSERT_TRUE(test::Lyckas([&](std::string* e) { return LaggTillSparadPost(path, post, e); }));
//   ASSERT_TRUE(test::Lyckas([&](std::string* e) { return texter.load(file, e); }));
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace qv::test {

template <class F, class... A>
::testing::AssertionResult Lyckas(F&& f, A&&... a) {
  std::string fel;
  if (std::forward<F>(f)(std::forward<A>(a)..., &fel)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (fel.empty() ? std::string("it failed without saying why") : fel);
}

}  // namespace qv::test
