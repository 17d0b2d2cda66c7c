// Only the `sanitize` preset has anything here.
#if __has_feature(address_sanitizer)

/// The graphics driver and the font catalogue keep what they allocate until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libEGL\nleak:libfontconfig\n"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

/// Libraries stay loaded, since a leak in one that is gone cannot be told from ours.
extern "C" int dlclose(void*) { return 0; }

#endif
