/*
 * Checks stored passwords in two forms: an Argon2id hash made by hash_password, and clear text.
 * password_matches takes both, but raises stored clear text to capitals while it matches a hash
 * against exactly what was typed. is_password_hash looks at the form alone;
 * is_usable_password_hash also limits the costs and refuses a damaged salt or hash.
 */
#include "services/password_hash.h"

#include <gtest/gtest.h>

namespace msgshow {
namespace {

TEST(PasswordHash, HashedPasswordMatchesOnlyItself) {
  std::string hash = hash_password("OPEN SESAME");
  EXPECT_TRUE(is_password_hash(hash));
  EXPECT_EQ(hash.find("OPEN"), std::string::npos);
  // With a fresh salt two hashes of one password differ, so a stored hash can't be checked by
  // hashing again and comparing the texts.
  EXPECT_NE(hash, hash_password("OPEN SESAME")) << "salted";
  EXPECT_TRUE(password_matches(hash, "OPEN SESAME"));
  for (const char* wrong : {"OPEN SESAM", "OPEN SESAME ", "open sesame", ""})
    EXPECT_FALSE(password_matches(hash, wrong)) << wrong;
}

TEST(PasswordHash, ClearPasswordIsComparedUpperCased) {
  struct Case {
    std::string_view stored, typed;
    bool matches;
  };
  // Only the stored side is raised, so a caller must raise the typed text itself. Raising leaves
  // bytes beyond ASCII alone: e4 stays e4 and doesn't match c4. The view of length 3 keeps its
  // zero byte, so it differs from AB.
  const Case cases[] = {{"secret", "SECRET", true},
                        {"SECRET", "SECRET", true},
                        {"Secret1", "SECRET1", true},
                        {"secret", "secret", false},
                        {"SECRET", "SECRE", false},
                        {"SECRET", "SECRETS", false},
                        {"SECRET", "", false},
                        {"SECRET", "SECRES", false},
                        {"pass\xe4", "PASS\xe4", true},
                        {"pass\xe4", "PASS\xc4", false},
                        {"AB", std::string_view("AB\0", 3), false}};
  for (const Case& c : cases)
    EXPECT_EQ(password_matches(c.stored, c.typed), c.matches) << c.stored << " / " << c.typed;
}

// A stored hash carries its own costs; only those no higher than the written
// ones are taken, so no configuration can make a check take seconds or
// exhaust the memory.
TEST(PasswordHash, OnlyHashesNoCostlierThanTheWrittenOnesAreUsable) {
  const std::string written = hash_password("SECRET");
  // Adding 3 steps over p=1 but keeps the $ after it, so other costs can be put directly in front.
  const std::string salt_and_hash = written.substr(written.find("p=1$") + 3);
  auto costing = [&](std::string_view costs) {
    return "$argon2id$v=19$" + std::string(costs) + salt_and_hash;
  };
  struct Case {
    std::string hash;
    bool usable;
  };
  // For m, 8 passes and 7 doesn't; 65537, or a t of 3, is one step too high. The costs must stand
  // in the order m, t, p without leading zeros. The longest m is ten times 2^64, which would wrap
  // to 0 in 64-bit arithmetic and must not pass as a small number.
  const Case cases[] = {
      {written, true},
      {costing("m=8,t=1,p=1"), true},
      {costing("m=4194304,t=2,p=1"), false},
      {costing("m=65536,t=200,p=1"), false},
      {costing("m=65537,t=2,p=1"), false},
      {costing("m=65536,t=3,p=1"), false},
      {costing("m=65536,t=2,p=4"), false},
      {costing("m=65536,t=0,p=1"), false},
      {costing("m=7,t=2,p=1"), false},
      {costing("m=065536,t=2,p=1"), false},
      {costing("m=184467440737095516160,t=2,p=1"), false},
      {costing("t=2,m=65536,p=1"), false},
      {"$argon2i$v=19$m=65536,t=2,p=1" + salt_and_hash, false},
      {"$argon2id$v=16$m=65536,t=2,p=1" + salt_and_hash, false},
      {"$argon2id$v=19$m=65536,t=2,p=1$abc$def", false},
      {written.substr(0, written.size() - 10), false},
      {written + std::string(40, 'A'), false},
      {written + std::string("\0", 1), false},
      {"$argon2", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_usable_password_hash(c.hash), c.usable) << c.hash;
}

TEST(PasswordHash, RecognisesOnlyTheHashForm) {
  // The form is enough here: the test above refuses this same text as unusable.
  EXPECT_TRUE(is_password_hash("$argon2id$v=19$m=65536,t=2,p=1$abc$def"));
  for (const char* clear : {"none", "SECRET", "$2b$10$abc", "argon2", ""})
    EXPECT_FALSE(is_password_hash(clear)) << clear;
}

}  // namespace
}  // namespace msgshow
