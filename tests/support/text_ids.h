#pragma once

#include <filesystem>

namespace quellora {

/// Fails the test for each literal in a source file that is used as the id of a text and names none:
/// `ShowNotice("sold")`, `SetStringID(paid ? "thanks" : "pay-first")`, `.contentStringID = "oops"`.
/// Answers how many it looked at. Ids that are put together at run time are beyond it.
int CheckTextIds(const std::filesystem::path& sourceFile);

} // namespace quellora
