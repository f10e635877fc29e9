/*
 * Builds trees of Object nodes in memory, prints them and compares the text with what is expected.
 * The first test pins the layout of the value kinds, keys and bodies in one small tree. The second
 * prints a chain of a million nested bodies and bounds the size of the output, so that neither
 * depth nor indentation can make it explode.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nodes.hpp"
#include "tuk/print.hpp"

namespace tuk {
namespace {

using test::Nodes;

TEST(Print, EntriesChainsBodiesAndLists) {
  Nodes n;
  Object* e1 = n.make("", ValueTypeInt, std::int64_t{-1});
  Object* e2 = n.make("", ValueTypeFloat, 2.0);
  Object* e3 = n.make("", ValueTypeString, std::string_view("${x}\n"));
  Object* e4 = n.make("", ValueTypeBool, true);
  Object* e5 = n.make("", ValueTypeNil);
  Object* list = n.make("list", ValueTypeList, ObjectList{e1, e2, e3, e4, e5});
  Object* empty = n.make("none", ValueTypeList, ObjectList{});
  // The "${" is still open at the end of the text, so this prints as a heredoc, while e3, whose
  // "${x}" is closed, stays quoted.
  Object* text = n.make("text", ValueTypeString, std::string_view("${\n"));
  Object* a2 = n.make("a", ValueTypeObject);
  // a2 hangs on a1 as the next object of the same key, so root lists only a1 and yet two "a"
  // entries are printed, in chain order.
  Object* a1 = n.make("a", ValueTypeInt, std::int64_t{1}, a2);
  Object* deep = n.make("true", ValueTypeFloat, 1e-7);
  Object* inner = n.make("in ner", ValueTypeObject, ObjectList{deep});
  Object* body = n.make("body", ValueTypeObject, ObjectList{inner, text});
  Object* root = n.make("", ValueTypeObject, ObjectList{list, empty, a1, body});
  EXPECT_EQ(Print(*root),
            "list = [-1, 2.0, \"${x}\\n\", true, null]\n"
            "none = []\n"
            "a = 1\n"
            "a {}\n"
            "body {\n"
            "  \"in ner\" {\n"
            "    \"true\" = 0.0000001\n"
            "  }\n"
            "  text = <<EOF\n"
            "${\n"
            "EOF\n"
            "}\n");
  EXPECT_EQ(Print(*n.make("", ValueTypeObject)), "");
}

TEST(Print, AMillionDeepNestingStaysLinear) {
  constexpr std::size_t kCount = 1'000'000;
  // The vector gets its full size here and never grows, so the pointers to its elements taken
  // below stay valid.
  std::vector<Object> nest(kCount, Object{"k", ValueTypeObject, {}, nullptr});
  for (std::size_t i = 0; i + 1 < kCount; ++i)
    nest[i].Value = ObjectList{&nest[i + 1]};
  Object root{"", ValueTypeObject, ObjectList{&nest[0]}, nullptr};
  const std::string text = Print(root);
  // Each level is an opening line and a closing line, indented by at most 64 spaces.
  EXPECT_LE(text.size(), kCount * (2 * 64 + 8));
  EXPECT_EQ(text.substr(0, 14), "k {\n  k {\n    ");
  // The innermost object has no value and closes on its own line, at the deepest indent.
  EXPECT_NE(text.find(std::string(64, ' ') + "k {}\n"), std::string::npos);
}

}  // namespace
}  // namespace tuk
