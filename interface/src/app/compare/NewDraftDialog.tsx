import { useState } from 'react';
import { Sheet } from '../shell/Sheet';
import * as messages from './messages';
import { listedChanges, newDraftExplanation, type NewDraftOffer } from './newDraft';
import './compare.css';

export interface NewDraftActions {
  bringIn(): void;
  openOnItsOwn(): void;
  seeEveryChange(): void;
  notNow(): void;
}

/**
 * "A new draft": a script being opened matched scene by scene against the open one, with the choice
 * to bring it in keeping the planning, to open it on its own, to see every change, or not now.
 */
export function NewDraftDialog({ offer, actions }: { offer: NewDraftOffer; actions: NewDraftActions }) {
  const [showSame, setShowSame] = useState(false);
  const { counts, changes } = offer.preview;
  return (
    <Sheet title={messages.newDraftTitle} testId="new-draft" onClose={actions.notNow}>
      <p>{messages.looksLikeNewDraft(offer.fileName, offer.kind)}</p>
      <p className="new-draft__counts" data-testid="new-draft-counts">
        <span>{messages.sameCount(counts.same)}</span>
        <span>{messages.rewrittenCount(counts.changed)}</span>
        <span>{messages.newCount(counts.added)}</span>
        <span>{messages.cutCount(counts.cut)}</span>
      </p>
      <p>{newDraftExplanation(counts)}</p>
      <ul className="new-draft__changes" data-testid="new-draft-changes">
        {listedChanges(changes, showSame).map((change, index) => (
          <li key={`${change.sceneId}-${index}`}>
            <span className="new-draft__kind">{messages.kindLabel[change.kind]}</span>
            {change.number && <span>{change.number}</span>}
            <span>{change.heading}</span>
            {change.tags > 0 && <span className="new-draft__tags">{messages.tagged(change.tags)}</span>}
            {change.lostTags.length > 0 && <span className="new-draft__check">{messages.lostTagsToCheck(change.lostTags)}</span>}
          </li>
        ))}
      </ul>
      {counts.same > 0 && (
        <button type="button" className="new-draft__link" onClick={() => setShowSame(!showSame)}>
          {showSame ? messages.hideUnchanged : messages.showUnchanged(counts.same)}
        </button>
      )}
      <div className="new-draft__actions">
        <button type="button" className="new-draft__default" autoFocus onClick={actions.bringIn}>
          {messages.bringItIn}
        </button>
        <button type="button" onClick={actions.openOnItsOwn}>
          {messages.openOnItsOwn}
        </button>
        <button type="button" onClick={actions.seeEveryChange}>
          {messages.seeEveryChange}
        </button>
        <button type="button" onClick={actions.notNow}>
          {messages.notNow}
        </button>
      </div>
    </Sheet>
  );
}
