'use strict';
// Said where the user looks, for a screen reader too.
function noticeBoard() {
  const notice = document.getElementById('notice');
  let timer = 0;
  return function say(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(timer);
    timer = setTimeout(() => {
      notice.hidden = true;
      notice.textContent = '';
    }, 8000);
  };
}
