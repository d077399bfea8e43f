#pragma once

/// Marks for Clang's thread-safety analysis, which checks at compile time that the data a lock guards is touched only
/// with that lock held. The clang preset builds with -Wthread-safety -Werror; every other compiler sees nothing.
///
/// A lock is a CAPABILITY, its guard a SCOPED_CAPABILITY. A member marked GUARDED_BY(mutex_) is read and written only
/// with mutex_ held (PT_GUARDED_BY: what it points to), a function marked REQUIRES(mutex_) is called only with it held
/// and one marked EXCLUDES(mutex_) only without it. ACQUIRE and RELEASE mark what takes and gives back a lock,
/// RETURN_CAPABILITY a function that returns a reference to one. NO_THREAD_SAFETY_ANALYSIS turns the check off for one
/// function whose locking the analysis cannot follow: say why beside it.
#if defined(__clang__)
#define ORVANE_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define ORVANE_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) ORVANE_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY ORVANE_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) ORVANE_THREAD_ANNOTATION(guarded_by(x))
#define PT_GUARDED_BY(x) ORVANE_THREAD_ANNOTATION(pt_guarded_by(x))
#define REQUIRES(...) ORVANE_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) ORVANE_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) ORVANE_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define EXCLUDES(...) ORVANE_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define RETURN_CAPABILITY(x) ORVANE_THREAD_ANNOTATION(lock_returned(x))
#define NO_THREAD_SAFETY_ANALYSIS ORVANE_THREAD_ANNOTATION(no_thread_safety_analysis)
