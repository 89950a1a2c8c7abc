import type { CoreOps, OpName } from '../../core/core';
import type { CallSheet, CalledPerson } from '../../core/productionTypes';
import { raiseNotice } from '../../app/feedback/notices';
import { productionStoreOf } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { WorkspaceStore } from '../../app/workspaceStore';
import { offerDownload } from '../../platform/download';
import { weatherOrigins } from '../../platform/weatherOrigins';
import { getAnswer, type WebAnswer } from '../../platform/webAnswer';
import { attempt } from '../../app/feedback/refusal';

/** The sheet's own text fields, as the editor offers them. */
export type SheetField = 'generalCall' | 'weather' | 'sunrise' | 'sunset' | 'nearestHospital' | 'notes';

export interface CallSheetActions {
  draft(dayId: string): void;
  setField(sheet: CallSheet, field: SheetField, value: string): void;
  toggleLocation(sheet: CallSheet, locationId: string): void;
  setPerson(sheet: CallSheet, contactId: string, change: { callTime?: string; note?: string }): void;
  removePerson(sheet: CallSheet, contactId: string, name: string): void;
  callPerson(sheet: CallSheet, contactId: string): void;
  /** Fills in sun times and the forecast; answers the notice shown, or null when it couldn't run. */
  sunAndWeather(dayId: string): Promise<string | null>;
  exportPdf(dayId: string): void;
  sidesPdf(dayId: string): void;
}

export interface CallSheetPlatform {
  /** The interface language, which picks the forecast's units. */
  language: string;
  ask(url: string): Promise<WebAnswer | null>;
  download(fileName: string, type: string, contents: Uint8Array): void;
}

const browserPlatform = (): CallSheetPlatform => ({
  language: typeof navigator === 'undefined' ? 'en-US' : navigator.language,
  ask: (url) => getAnswer(url),
  download: offerDownload,
});

/** What the call sheet's controls do; each change of the sheet is one step of the workspace's history. */
export function callSheetActions(store: WorkspaceStore, toast: Toast | undefined, platform: CallSheetPlatform = browserPlatform()): CallSheetActions {
  const records = productionStoreOf(store);
  const change = <K extends OpName>(op: K, args: CoreOps[K]['args']) => attempt(() => records.run(op, args));
  const update = (sheet: CallSheet, fields: Record<string, unknown>, groupKey?: string) =>
    change('production.update', { collection: 'callSheets', id: sheet.id, fields, ...(groupKey ? { groupKey } : {}) });
  const setPeople = (sheet: CallSheet, people: CalledPerson[]) => update(sheet, { people });
  const lang = platform.language;

  return {
    draft: (dayId) => void change('callSheet.draft', { dayId }),
    setField: (sheet, field, value) => void update(sheet, { [field]: value }),
    toggleLocation: (sheet, locationId) => {
      const chosen = sheet.locationIds.includes(locationId);
      void update(sheet, { locationIds: chosen ? sheet.locationIds.filter((id) => id !== locationId) : [...sheet.locationIds, locationId] });
    },
    setPerson: (sheet, contactId, edit) => {
      const people = sheet.people.map((person) => {
        if (person.contactId !== contactId) return person;
        const next: CalledPerson = { ...person, ...edit };
        // An emptied note is removed; the call time stays, even empty.
        if (next.note === '') delete next.note;
        return next;
      });
      setPeople(sheet, people);
    },
    removePerson: (sheet, contactId, name) => {
      if (!setPeople(sheet, sheet.people.filter((person) => person.contactId !== contactId))) return;
      toast?.(`${name} is off the call sheet.`, { undo: () => attempt(() => store.run('workspace.undo', { delta: false })) });
    },
    callPerson: (sheet, contactId) => {
      if (sheet.people.some((person) => person.contactId === contactId)) return;
      setPeople(sheet, [...sheet.people, { contactId, callTime: sheet.generalCall, status: 'pending' }]);
    },
    async sunAndWeather(dayId) {
      const plan = attempt(() => store.core.call('callSheet.weatherPlan', { dayId, origin: weatherOrigins().forecast, lang }));
      if (!plan?.enabled) {
        if (plan) raiseNotice(plan.title);
        return null;
      }
      const answer = plan.forecastUrl ? await platform.ask(plan.forecastUrl) : null;
      const filled = change('callSheet.fillWeather', answer ? { dayId, lang, answer } : { dayId, lang });
      if (!filled) return null;
      raiseNotice(filled.notice);
      return filled.notice;
    },
    exportPdf: (dayId) => {
      const made = attempt(() => store.core.callBytes('pdf.callSheet', { dayId }, new Uint8Array()));
      if (made) platform.download(made.result.fileName, 'application/pdf', made.bytes);
    },
    sidesPdf: (dayId) => {
      const made = attempt(() => {
        const sides = store.core.call('callSheet.sides', { dayId });
        const pdf = store.core.callBytes('pdf.writeScript', { sides: { sceneIds: sides.sceneIds, header: sides.header } }, new Uint8Array());
        return { fileName: sides.fileName, bytes: pdf.bytes };
      });
      if (made) platform.download(made.fileName, 'application/pdf', made.bytes);
    },
  };
}
