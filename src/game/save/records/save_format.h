#pragma once

namespace quellora {

/// The number of the stored form, written as the last key of both records. A record of a higher number was written by a
/// later version, which may have changed what a key means: it is kept as it stands and never written over. Each change
/// of the form is listed here, with what reading an older one must do:
///   0  no number: every version before this one. Read as it stands.
///   1  the number itself.
inline constexpr int kSaveFormat = 1;

} // namespace quellora
