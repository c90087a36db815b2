#pragma once
// BRILLORA_SANITIZED: defined in builds under a sanitizer that keeps its own allocator (address,
// memory, thread), with GCC or clang, so pools can step aside and let it see every block.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BRILLORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define BRILLORA_SANITIZED 1
#endif
#endif

namespace host {
#if defined(BRILLORA_SANITIZED)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
}  // namespace host
