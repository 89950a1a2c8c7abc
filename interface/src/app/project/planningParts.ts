/** The previs record: uploaded media and storyboard frames, each an object with a text `id`. */
export interface Previs {
  media: Array<{ id: string; [field: string]: unknown }>;
  frames: Array<{ id: string; [field: string]: unknown }>;
}

/** A parked thought of the later list. */
export interface LaterEntry {
  id: string;
  text: string;
  done: boolean;
  at: number;
}

/**
 * The parts of a project besides the script and the production and budget records (which the core's
 * workspace holds; see productionStore).
 */
export interface PlanningValues {
  previs: Previs;
  later: LaterEntry[];
}

export type PlanningPart = keyof PlanningValues;

// FIXME: previs and the later list live here until the core's workspace holds them beside the document.
/** The open project's planning parts as values; a change replaces a part and tells the subscribers. */
export class PlanningParts {
  #values: PlanningValues;
  #listeners = new Set<(part: PlanningPart) => void>();

  constructor(values: PlanningValues) {
    this.#values = values;
  }

  get<P extends PlanningPart>(part: P): PlanningValues[P] {
    return this.#values[part];
  }

  all(): PlanningValues {
    return this.#values;
  }

  set<P extends PlanningPart>(part: P, value: PlanningValues[P]): void {
    if (this.#values[part] === value) return;
    this.#values = { ...this.#values, [part]: value };
    for (const listener of [...this.#listeners]) listener(part);
  }

  subscribe(listener: (part: PlanningPart) => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }
}
