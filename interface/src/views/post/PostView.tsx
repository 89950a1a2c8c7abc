import { useState } from 'react';
import { AdrTab } from './AdrTab';
import { CaptionsTab } from './CaptionsTab';
import { CreditsTab } from './CreditsTab';
import { DeliverablesTab } from './DeliverablesTab';
import { EditNotesTab } from './EditNotesTab';
import { FestivalsTab } from './FestivalsTab';
import { MusicCuesTab } from './MusicCuesTab';
import { usePost } from './usePost';
import { VfxTab } from './VfxTab';
import './post.css';

const tabs = [
  { id: 'notes', label: 'Editorial notes' },
  { id: 'vfx', label: 'VFX shots' },
  { id: 'music', label: 'Music cues' },
  { id: 'adr', label: 'ADR' },
  { id: 'captions', label: 'Captions' },
  { id: 'credits', label: 'Credits' },
  { id: 'deliverables', label: 'Deliverables' },
  { id: 'festivals', label: 'Festivals' },
] as const;

type TabId = (typeof tabs)[number]['id'];

export interface PostViewProps {
  /** Nothing is offered to add, change or remove; reading and exporting stay. */
  readOnly?: boolean;
  /** False for a role the script isn't shared with: captions can't be made. */
  scriptShared?: boolean;
}

/** "Edit, sound and delivery": the lists editing, sound and delivery work through, and the files their tools read. */
export function PostView({ readOnly = false, scriptShared = true }: PostViewProps) {
  const post = usePost(readOnly);
  const [tab, setTab] = useState<TabId>('notes');
  return (
    <section className={readOnly ? 'post post--read-only' : 'post'} data-testid="post" aria-label="Edit, sound and delivery">
      <nav className="post__tabs" role="tablist" aria-label="Edit, sound and delivery">
        {tabs.map((entry) => (
          <button key={entry.id} type="button" role="tab" aria-selected={tab === entry.id} onClick={() => setTab(entry.id)}>
            {entry.label}
          </button>
        ))}
      </nav>
      {tab === 'notes' ? <EditNotesTab post={post} />
        : tab === 'vfx' ? <VfxTab post={post} />
        : tab === 'music' ? <MusicCuesTab post={post} />
        : tab === 'adr' ? <AdrTab post={post} />
        : tab === 'captions' ? <CaptionsTab post={post} scriptShared={scriptShared} />
        : tab === 'credits' ? <CreditsTab post={post} />
        : tab === 'deliverables' ? <DeliverablesTab post={post} />
        : <FestivalsTab post={post} />}
    </section>
  );
}
