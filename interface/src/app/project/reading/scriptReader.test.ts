import { describe, expect, test } from 'vitest';
import type { ImportOutcome } from './importProcedure';
import type { FromReader, ToReader } from './readingMessages';
import { ReadingBroken, ReadingSuperseded, ScriptReader } from './scriptReader';

// A worker that answers only when the test says so.
class FakeWorker {
  readonly received: ToReader[] = [];
  terminated = false;
  onmessage: ((event: MessageEvent<FromReader>) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  onmessageerror: (() => void) | null = null;

  postMessage(message: ToReader): void {
    this.received.push(message);
  }

  terminate(): void {
    this.terminated = true;
  }

  answer(message: FromReader): void {
    this.onmessage?.({ data: message } as MessageEvent<FromReader>);
  }
}

function reader() {
  const started: FakeWorker[] = [];
  const scripts = new ScriptReader(() => {
    const worker = new FakeWorker();
    started.push(worker);
    return worker as unknown as Worker;
  });
  return { scripts, started };
}

const request = (fileName: string) => ({ fileName, bytes: new Uint8Array([1, 2]), format: 'feature' });
const noPages = { pdfPages: async () => null };
const opened = (notice: string): ImportOutcome => ({
  result: { document: { id: 'd', format: 'feature', titlePage: {}, blocks: [] }, kind: 'Fountain', inferred: false, scenes: 0, notice },
});

describe('the reading worker', () => {
  test('the last request wins: the file still being read is stopped with its worker', async () => {
    const { scripts, started } = reader();
    const first = scripts.read(request('slow.pdf'), noPages);
    const second = scripts.read(request('quick.fountain'), noPages);
    await expect(first).rejects.toBeInstanceOf(ReadingSuperseded);
    expect(started).toHaveLength(2);
    expect(started[0].terminated).toBe(true);
    // A late answer of the stopped worker changes nothing.
    started[0].answer({ type: 'done', outcome: opened('late') });
    started[1].answer({ type: 'done', outcome: opened('quick') });
    await expect(second).resolves.toEqual(opened('quick'));
    expect(scripts.busy).toBe(false);
  });

  test('a worker that read a file reads the next; one that broke is replaced', async () => {
    const { scripts, started } = reader();
    const first = scripts.read(request('a.fountain'), noPages);
    started[0].answer({ type: 'done', outcome: opened('a') });
    await first;
    const second = scripts.read(request('huge.rtf'), noPages);
    expect(started).toHaveLength(1);
    started[0].answer({ type: 'broken', why: 'RuntimeError: Aborted(OOM)' });
    await expect(second).rejects.toBeInstanceOf(ReadingBroken);
    expect(started[0].terminated).toBe(true);

    const third = scripts.read(request('b.fountain'), noPages);
    expect(started).toHaveLength(2);
    started[1].onerror?.({ message: 'out of memory', preventDefault() {} } as ErrorEvent);
    await expect(third).rejects.toBeInstanceOf(ReadingBroken);
  });

  test('a PDF\'s pages are fetched on the window and handed to the worker that asked', async () => {
    const { scripts, started } = reader();
    const pages = [{ width: 612, height: 792, items: [] }];
    const reading = scripts.read(request('a.pdf'), { pdfPages: async () => pages });
    started[0].answer({ type: 'needsPdfPages' });
    await expect.poll(() => started[0].received.at(-1)).toEqual({ type: 'pdfPages', pages });
    started[0].answer({ type: 'done', outcome: opened('a') });
    await reading;
    expect(started[0].received[0]).toMatchObject({ type: 'read', fileName: 'a.pdf', format: 'feature' });
  });
});
