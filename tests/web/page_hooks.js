// The test and benchmark builds' JS library: the page's module as the tests reach it,
// window.quorvelModule, whose `test` holds the hooks of page_hooks.cpp (and of page_checks.cpp,
// where the build has them) as functions of the page's own values.
mergeInto(LibraryManager.library, {
  quorvel_test_frozen_churn: function () { return new URLSearchParams(location.search).has('frozen-churn') ? 1 : 0; },

  // Called as the module starts, once its exports are there and the page's list of them made.
  quorvel_test_bind__deps: ['$quorvelWriteText'],
  quorvel_test_bind: function () {
    var board = Module['board'];
    var test = Module['test'] = Module['test'] || {};
    test.caption = function (family, index) { return UTF8ToString(_quorvel_test_caption(quorvelWriteText(family), index)); };
    test.visible = function (family, index) { return _quorvel_test_visible(quorvelWriteText(family), index) === 1; };
    test.route = function (column) { return _quorvel_test_route(column); };
    test.level = function () { return _quorvel_test_level(); };
    test.timeleft = function () { return _quorvel_test_timeleft(); };
    test.score = function () { return _quorvel_test_score(); };
    test.paused = function () { return _quorvel_test_paused() === 1; };
    // A playable cell's place in logical pixels, as [x, y, width, height].
    test.cell = function (lane, column) {
      return [0, 1, 2, 3].map(function (edge) { return _quorvel_cell_geometry(lane, column, edge); });
    };
    // The countdown's clock moved on by `ms`, and its timer fired, as it would after that time.
    test.moveClock = function (ms) {
      _quorvel_test_move_clock(ms);
      board.countdownFired();
    };
    window.quorvelModule = Module;
  },

  // The test build checks every invariant after every event the page hands in.
  quorvel_test_check_every_event: function () {
    var board = Module['board'];
    ['pointerUp', 'press', 'key', 'countdownFired'].forEach(function (name) {
      var call = board[name];
      board[name] = function () {
        var result = call.apply(null, arguments);
        _quorvel_test_check();
        return result;
      };
    });
    var test = Module['test'] = Module['test'] || {};
    test.faultCount = function () { return _quorvel_test_fault_count(); };
    test.fault = function (index) { return UTF8ToString(_quorvel_test_fault(index)); };
    test.checks = function () { return _quorvel_test_checks(); };
  },
});
