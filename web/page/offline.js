// The page kept for use without the network, where it comes with its manifest (the site's
// index.html; the one file, opened from a disk, has none and registers nothing): the site's
// service worker keeps its files after the first visit, so that a reload without the network
// still opens it. A new version on the server is kept whole beside the one in use (the
// worker's install); a page on which nothing has been done yet moves to it at once, by
// loading again, all from the new version; one in use keeps its own until it is next opened.
export const keepForOffline = async () => {
  if (!document.querySelector('link[rel="manifest"]') || !navigator.serviceWorker) return;
  // A click too: a screen reader presses a button with no pointer or key of the page's.
  let untouched = true;
  for (const type of ['pointerdown', 'keydown', 'click', 'drop']) {
    document.addEventListener(type, () => { untouched = false; }, { capture: true, once: true });
  }
  let registration;
  try {
    registration = await navigator.serviceWorker.register('service-worker.js');
  } catch {
    return; // a browser that keeps nothing for the page (storage off): it works as it is
  }
  const takeNewVersion = () => {
    if (untouched && registration.waiting && navigator.serviceWorker.controller) {
      registration.waiting.postMessage('activate');
    }
  };
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (untouched) window.location.reload();
  });
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed') takeNewVersion();
    });
  });
  takeNewVersion();
  // A version on the server that the browser has not looked for since the page opened.
  registration.update().catch(() => {});
};
