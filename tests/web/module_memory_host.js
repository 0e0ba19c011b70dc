// The page the memory check's module runs under: a host that takes every call of the board's
// and does nothing with it, as the module's memory is all that is measured.
Module['quorvelPage'] = new Proxy({}, { get: function () { return function () {}; } });
