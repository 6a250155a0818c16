#include "services/password_hash.h"

#include <gtest/gtest.h>

namespace msgshow {
namespace {

TEST(PasswordHash, HashedPasswordMatchesOnlyItself) {
  std::string hash = hash_password("OPEN SESAME");
  EXPECT_TRUE(is_password_hash(hash));
  EXPECT_EQ(hash.find("OPEN"), std::string::npos);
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

TEST(PasswordHash, RecognisesOnlyTheHashForm) {
  EXPECT_TRUE(is_password_hash("$argon2id$v=19$m=65536,t=2,p=1$abc$def"));
  for (const char* clear : {"none", "SECRET", "$2b$10$abc", "argon2", ""})
    EXPECT_FALSE(is_password_hash(clear)) << clear;
}

}  // namespace
}  // namespace msgshow
