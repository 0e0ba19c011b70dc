// The test site's part of the page's script, in its scope after its own files: the live region
// says, as data-pending, that a text is on its way to it (live_region_quirk.js puts it up a
// moment after it was emptied), so that the tests wait on that rather than on a time.
{
  const speak = host.speak;
  host.speak = (text) => {
    speak(text);
    if (text === '') delete announcer.dataset.pending;
    else announcer.dataset.pending = '';
  };
  new MutationObserver(() => {
    if (announcer.textContent !== '') delete announcer.dataset.pending;
  }).observe(announcer, { childList: true });
}
