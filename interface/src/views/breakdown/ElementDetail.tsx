import { useRef, useState } from 'react';
import { raiseNotice } from '../../app/feedback/notices';
import { importPicture, pictureId, PictureRefused } from '../../app/production/pictureImport';
import { useWorkspace } from '../../app/workspaceStore';
import type { CatalogueEntry, EffectiveCategory, ElementRef, SceneEntry } from '../../core/productionTypes';
import { CommitArea, CommitField } from './CommitField';
import { elementKey } from './elementKey';
import { flags, sceneNumber, scenesWord } from './breakdownText';
import { useBreakdownRun } from './useBreakdownRun';

interface ImageItem {
  id: string;
  src: string;
  caption?: string;
}

const maxPictures = 12;

export interface ElementDetailProps {
  entry: CatalogueEntry;
  scenes: SceneEntry[];
  catalogue: CatalogueEntry[];
  categories: EffectiveCategory[];
  onRenamed(name: string): void;
  onMoved(category: string): void;
  onClose(): void;
}

/** One element's details: name, aliases, notes, category, what comes with it, pictures and flags. */
export function ElementDetail({ entry, scenes, catalogue, categories, onRenamed, onMoved, onClose }: ElementDetailProps) {
  const store = useWorkspace();
  const run = useBreakdownRun();
  const [linkCategory, setLinkCategory] = useState('props');
  const [linkName, setLinkName] = useState('');
  const [adding, setAdding] = useState(false);
  const fileInput = useRef<HTMLInputElement>(null);
  const record = entry.record ?? {};
  const self: ElementRef = { category: entry.category, name: entry.name };
  const text = (field: string) => (typeof record[field] === 'string' || typeof record[field] === 'number' ? String(record[field]) : '');
  const list = <T,>(field: string) => (Array.isArray(record[field]) ? (record[field] as T[]) : []);
  const update = (fields: Record<string, unknown>) => run('breakdown.updateElement', { category: entry.category, name: entry.name, fields });
  const label = (id: string) => categories.find((category) => category.id === id)?.label ?? id.replace(/^custom:/, '');
  const offered = categories.filter((category) => !category.hidden);

  const links = list<ElementRef>('links');
  const key = elementKey(entry.category, entry.name);
  const comesWith = catalogue.filter((other) =>
    (Array.isArray(other.record?.links) ? (other.record.links as ElementRef[]) : []).some((link) => elementKey(link.category, link.name) === key),
  );
  const elementFlags = list<string>('flags');
  const images = list<ImageItem>('images');
  const sceneIndex = new Map(scenes.map((scene, i) => [scene.id, i]));
  const inScenes = entry.scenes.flatMap((id) => {
    const i = sceneIndex.get(id);
    return i === undefined ? [] : [`${sceneNumber(scenes[i], i)} ${scenes[i].heading}`];
  });

  const addPictures = async (files: File[]) => {
    setAdding(true);
    try {
      const added: ImageItem[] = [];
      for (const file of files.slice(0, maxPictures - images.length)) {
        try {
          const src = await importPicture(store.core, file);
          if (src) added.push({ id: pictureId(), src });
        } catch (error) {
          if (!(error instanceof PictureRefused)) throw error;
          raiseNotice(error.message);
        }
      }
      if (added.length > 0) update({ images: [...images, ...added] });
    } finally {
      setAdding(false);
    }
  };

  return (
    <aside className="element-detail" aria-label={`${entry.name} details`}>
      <header>
        <h3>{entry.name}</h3>
        <button type="button" className="link-button" title="Close" onClick={onClose}>
          ×
        </button>
      </header>
      <label>
        Name
        <CommitField
          value={entry.name}
          maxLength={200}
          onCommit={(name) => {
            if (!name.trim()) return;
            if (run('breakdown.renameElement', { category: entry.category, oldName: entry.name, newName: name })) onRenamed(name.replace(/\s+/gu, ' ').trim());
          }}
        />
      </label>
      <label>
        Also called (used to find it in the script)
        <CommitField
          value={list<string>('aliases').join(', ')}
          onCommit={(value) => {
            const aliases = value.split(',').map((alias) => alias.trim()).filter(Boolean).slice(0, 20);
            update({ aliases: aliases.length > 0 ? aliases : null });
          }}
        />
      </label>
      <label>
        Description
        <CommitArea value={text('description')} maxLength={500} rows={2} onCommit={(value) => update({ description: value.trim() ? value : null })} />
      </label>
      <label>
        Notes
        <CommitArea value={text('notes')} maxLength={1000} rows={3} onCommit={(value) => update({ notes: value.trim() ? value : null })} />
      </label>
      <label>
        Category
        <select
          value={entry.category}
          onChange={(event) => {
            const to = event.target.value;
            if (run('breakdown.moveElement', { from: entry.category, name: entry.name, to })) onMoved(to);
          }}
        >
          {categories
            .filter((category) => !category.hidden || category.id === entry.category)
            .map((category) => (
              <option key={category.id} value={category.id}>
                {category.label}
              </option>
            ))}
        </select>
      </label>
      {entry.category === 'cast' && (
        <label className="element-detail__drop">
          Drop and pick up after{' '}
          <CommitField
            type="number"
            min={1}
            max={99}
            aria-label="Idle days"
            value={text('dropAfter')}
            onCommit={(value) => {
              const days = Math.round(Number(value));
              update({ dropAfter: value.trim() === '' || !Number.isFinite(days) ? null : Math.min(99, Math.max(1, days)) });
            }}
          />{' '}
          idle days (blank: always hold)
        </label>
      )}

      <section>
        <h4>Comes with</h4>
        <ul>
          {links.map((link) => (
            <li key={elementKey(link.category, link.name)}>
              {link.name} ({label(link.category)}){' '}
              <button type="button" className="link-button" onClick={() => run('breakdown.unlink', { element: self, linked: link })}>
                Unlink
              </button>
            </li>
          ))}
          {comesWith.map((other) => (
            <li key={`from ${other.category}:${other.name}`}>
              Comes with {other.name} ({label(other.category)})
            </li>
          ))}
        </ul>
        <form
          onSubmit={(event) => {
            event.preventDefault();
            if (!linkName.trim()) return;
            if (run('breakdown.link', { element: self, linked: { category: linkCategory, name: linkName } })) setLinkName('');
          }}
        >
          <select aria-label="Linked category" value={linkCategory} onChange={(event) => setLinkCategory(event.target.value)}>
            {offered.map((category) => (
              <option key={category.id} value={category.id}>
                {category.label}
              </option>
            ))}
          </select>
          <input aria-label="Linked name" maxLength={200} value={linkName} onChange={(event) => setLinkName(event.target.value)} />
          <button type="submit" disabled={!linkName.trim()}>
            Link
          </button>
        </form>
      </section>

      <section>
        <h4>Pictures</h4>
        <div className="element-detail__pictures">
          {images.map((image) => (
            <figure key={image.id}>
              <img src={image.src} alt={image.caption ?? entry.name} />
              <button
                type="button"
                className="link-button"
                title="Remove this picture"
                onClick={() => update({ images: images.length > 1 ? images.filter((other) => other.id !== image.id) : null })}
              >
                ×
              </button>
            </figure>
          ))}
          {images.length < maxPictures && (
            <button type="button" disabled={adding} onClick={() => fileInput.current?.click()}>
              {adding ? 'Adding…' : '+ Add'}
            </button>
          )}
          <input
            ref={fileInput}
            type="file"
            hidden
            multiple
            accept="image/png,image/jpeg,image/webp"
            data-testid="element-pictures"
            onChange={(event) => {
              const files = [...(event.target.files ?? [])];
              event.target.value = '';
              if (files.length > 0) void addPictures(files);
            }}
          />
        </div>
      </section>

      <section>
        <h4>Flags for every scene it's in:</h4>
        <div className="element-detail__flags">
          {flags.map((flag) => (
            <label key={flag.id}>
              <input
                type="checkbox"
                checked={elementFlags.includes(flag.id)}
                onChange={(event) => {
                  const next = event.target.checked ? [...elementFlags, flag.id] : elementFlags.filter((id) => id !== flag.id);
                  update({ flags: next.length > 0 ? next : null });
                }}
              />{' '}
              {flag.label}
            </label>
          ))}
        </div>
      </section>

      <p className="element-detail__scenes">
        In {inScenes.length} {scenesWord(inScenes.length)}: {inScenes.length > 0 ? inScenes.join(' · ') : 'none yet'}
      </p>
    </aside>
  );
}
