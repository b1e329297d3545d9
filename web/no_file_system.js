// The page's module is linked without emscripten's file system (-sFILESYSTEM=0): the workbooks
// reach the engine as bytes, and nothing on the page's paths opens, reads or looks for a file.
// Where emscripten would leave a silent stub for each call that reaches one (an open that
// gives file 0, a read of nothing), the module stops here, saying which call it was, so that
// such a path fails at once and in the tests. Writing to the console (stdout, stderr) stays.
// The names are those of the module's imports; assemble_page.mjs fails the build where the
// module imports another call into a file system.
// emscripten copies each function's text into the module's script, so each says its own name.
mergeInto(LibraryManager.library, {
  __syscall_open__deps: [],
  __syscall_open: function () { abort('the page has no file system: open'); },
  __syscall_stat64__deps: [],
  __syscall_stat64: function () { abort('the page has no file system: stat'); },
  __syscall_getcwd__deps: [],
  __syscall_getcwd: function () { abort('the page has no file system: getcwd'); },
  __syscall_fcntl64__deps: [],
  __syscall_fcntl64: function () { abort('the page has no file system: fcntl'); },
  fd_read__deps: [],
  fd_read: function () { abort('the page has no file system: read'); },
  fd_seek__deps: [],
  fd_seek: function () { abort('the page has no file system: seek'); },
  fd_close__deps: [],
  fd_close: function () { abort('the page has no file system: close'); },
});
