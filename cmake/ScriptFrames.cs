// Compiled into every script assembly. It tells the runtime to inline no method into the script's own, so that
// a trace has each of the script's frames, even of a method small enough to be inlined.
[assembly: System.Diagnostics.Debuggable(true, true)]
