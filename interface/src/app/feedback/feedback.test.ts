import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { clearNotice, cutText, Notices, raiseNotice } from './notices';
import { Toasts } from './toasts';

describe('toasts', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  test('one at a time; one with Undo still closes after seven seconds, one with an action stays', () => {
    const toasts = new Toasts();
    let undone = 0;
    toasts.show({ message: 'first' });
    toasts.show({ message: 'Opened a.quillane.', undo: () => undone++ });
    expect(toasts.current?.message).toBe('Opened a.quillane.');
    vi.advanceTimersByTime(6_999);
    expect(toasts.current).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(toasts.current).toBeNull();
    expect(undone).toBe(0);

    let ran = 0;
    toasts.show({ message: 'A new version is ready.', action: { label: 'Restart', run: () => ran++ } });
    vi.advanceTimersByTime(60_000);
    expect(toasts.current?.message).toBe('A new version is ready.');
    toasts.runAction();
    expect(ran).toBe(1);
    expect(toasts.current).toBeNull();
  });

  test("Undo runs the undo once and closes; an earlier toast's timer doesn't close a later one", () => {
    const toasts = new Toasts();
    let undone = 0;
    toasts.show({ message: 'one', undo: () => undone++ });
    vi.advanceTimersByTime(5_000);
    toasts.show({ message: 'two', undo: () => undone++ });
    vi.advanceTimersByTime(5_000);
    expect(toasts.current?.message).toBe('two');
    toasts.undo();
    toasts.undo();
    expect(undone).toBe(1);
    expect(toasts.current).toBeNull();
  });
});

describe('the notice bar', () => {
  test('shows the latest notice raised on the window, cut to 300 characters, until dismissed or cleared', () => {
    const target = new EventTarget();
    const notices = new Notices();
    const stop = notices.listen(target);
    raiseNotice('first', target);
    raiseNotice('x'.repeat(299) + '😀tail', target);
    expect(notices.text).toBe('x'.repeat(299));
    target.dispatchEvent(new CustomEvent('quillane:notice', { detail: { text: 'as an object' } }));
    expect(notices.text).toBe('as an object');
    clearNotice(target);
    expect(notices.text).toBeNull();
    raiseNotice('again', target);
    notices.dismiss();
    expect(notices.text).toBeNull();
    stop();
    raiseNotice('unheard', target);
    expect(notices.text).toBeNull();
  });

  test('cutting never splits a character made of two code units', () => {
    expect(cutText('ab😀', 3)).toBe('ab');
    expect(cutText('ab😀', 4)).toBe('ab😀');
    expect(cutText('abc', 80)).toBe('abc');
  });
});
