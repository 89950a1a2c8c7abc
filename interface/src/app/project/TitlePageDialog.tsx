import { useEffect, useRef } from 'react';
import type { TitlePageFields } from '../../core/core';
import type { TitlePage } from '../../core/scriptTypes';
import { usePartVersion, useWorkspace } from '../workspaceStore';
import type { ProjectCommands } from './projectCommands';

function notice(page: TitlePage): string {
  const extra = page.extra;
  if (extra && typeof extra === 'object' && typeof (extra as Record<string, unknown>).Copyright === 'string') {
    return (extra as Record<string, string>).Copyright;
  }
  return '';
}

function lines(text: string | undefined): string[] {
  return text ? text.split('\n') : [];
}

/** The dialog "Title page": every keystroke replaces the title page, and they undo together. */
export function TitlePageDialog({ commands, onClose }: { commands: ProjectCommands; onClose: () => void }) {
  const store = useWorkspace();
  usePartVersion('document');
  const page = store.query('document', 'document.get', {}).document.titlePage;
  const dialog = useRef<HTMLDialogElement>(null);
  useEffect(() => {
    const element = dialog.current;
    if (element && !element.open) element.showModal();
  }, []);

  const authors = Array.isArray(page.authors) ? page.authors.join('\n') : '';
  const set = (fields: TitlePageFields) => commands.setTitlePage(fields);
  const field = (label: string, key: keyof TitlePageFields, value: string, placeholder?: string) => (
    <label className="title-page__field">
      <span>{label}</span>
      <input value={value} placeholder={placeholder} onChange={(event) => set({ [key]: event.target.value })} />
    </label>
  );
  const writers = lines(authors).filter((line) => line.trim() !== '');
  const credit = page.credit || (writers.length > 0 ? 'Written by' : '');

  return (
    <dialog ref={dialog} className="title-page" aria-label="Title page" onClose={onClose} data-testid="title-page-dialog">
      <h2>Title page</h2>
      <div className="title-page__body">
        <form method="dialog" className="title-page__fields">
          {field('Title', 'title', page.title ?? '', 'Untitled')}
          {field('Credit', 'credit', page.credit ?? '', 'Written by')}
          <label className="title-page__field">
            <span>Writers, one per line</span>
            <textarea rows={3} value={authors} onChange={(event) => set({ authors: event.target.value })} />
          </label>
          {field('Based on (optional)', 'source', page.source ?? '')}
          {field('Draft', 'draftDate', page.draftDate ?? '')}
          <label className="title-page__field">
            <span>Contact</span>
            <textarea rows={3} value={page.contact ?? ''} onChange={(event) => set({ contact: event.target.value })} />
          </label>
          {field('Notice (optional)', 'notice', notice(page))}
          <button type="submit">Done</button>
        </form>
        <div className="title-page__preview" aria-hidden="true">
          <div className="title-page__centre">
            <p className="title-page__title">{(page.title ?? '').toUpperCase() || 'UNTITLED'}</p>
            {credit && <p>{credit}</p>}
            {writers.map((writer, index) => (
              <p key={index}>{writer}</p>
            ))}
            {lines(page.source).map((line, index) => (
              <p key={index}>{line}</p>
            ))}
          </div>
          <div className="title-page__foot">
            {lines(page.contact).map((line, index) => (
              <p key={index}>{line}</p>
            ))}
            {page.draftDate && <p>{page.draftDate}</p>}
            {notice(page) && <p>{notice(page)}</p>}
          </div>
        </div>
      </div>
    </dialog>
  );
}
