import type { ImportFetches, ImportOutcome, ImportRequest } from './importProcedure';
import type { FromReader, ToReader } from './readingMessages';

/** A read stopped because the writer asked for another file before it ended. */
export class ReadingSuperseded extends Error {
  override name = 'ReadingSuperseded';
}

/** The reading worker broke on the file (out of memory or stack, or it couldn't start). */
export class ReadingBroken extends Error {
  override name = 'ReadingBroken';
}

interface Job {
  worker: Worker;
  resolve(outcome: ImportOutcome): void;
  reject(reason: Error): void;
}

/**
 * Reads files in a worker with a core of its own, one at a time: the last request wins, and a file
 * still being read when another is asked for is stopped with its worker. The worker stays for the
 * next file until one breaks it.
 */
export class ScriptReader {
  #worker: Worker | null = null;
  #job: Job | null = null;
  readonly #startWorker: () => Worker;

  constructor(startWorker: () => Worker = () => new Worker(new URL('./readingWorker.ts', import.meta.url), { type: 'module' })) {
    this.#startWorker = startWorker;
  }

  /** Whether a file is being read now. */
  get busy(): boolean {
    return this.#job !== null;
  }

  read(request: ImportRequest, fetches: ImportFetches): Promise<ImportOutcome> {
    this.stop();
    return new Promise<ImportOutcome>((resolve, reject) => {
      let worker: Worker;
      try {
        worker = this.#worker ??= this.#startWorker();
      } catch (reason) {
        reject(new ReadingBroken(String(reason)));
        return;
      }
      const job: Job = { worker, resolve, reject };
      this.#job = job;
      const current = () => this.#job === job;
      const end = () => {
        this.#job = null;
      };
      const broken = (why: string) => {
        end();
        this.#dropWorker(worker);
        reject(new ReadingBroken(why));
      };
      worker.onmessage = (event: MessageEvent<FromReader>) => {
        if (!current()) return;
        const message = event.data;
        if (message.type === 'needsPdfPages') {
          fetches.pdfPages().then(
            (pages) => current() && worker.postMessage({ type: 'pdfPages', pages } satisfies ToReader),
            () => current() && worker.postMessage({ type: 'pdfPages', pages: null } satisfies ToReader),
          );
        } else if (message.type === 'done') {
          end();
          resolve(message.outcome);
        } else {
          broken(message.why);
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        if (current()) broken(event.message || 'the reading worker failed');
      };
      worker.onmessageerror = () => {
        if (current()) broken('an answer of the reading worker could not be read');
      };
      // A copy: the window keeps the bytes for the PDF reader.
      worker.postMessage({ type: 'read', ...request } satisfies ToReader);
    });
  }

  /** Stops the file being read, if any, with its worker; its caller hears `ReadingSuperseded`. */
  stop(): void {
    const job = this.#job;
    if (!job) return;
    this.#job = null;
    this.#dropWorker(job.worker);
    job.reject(new ReadingSuperseded());
  }

  #dropWorker(worker: Worker): void {
    worker.terminate();
    if (this.#worker === worker) this.#worker = null;
  }
}
