import { useState } from 'react';
import type { CaptionArgs } from '../../core/postTypes';
import { useProductionStore } from '../../app/production/productionStore';
import { lengthText } from '../breakdown/breakdownText';
import { captionTime, lineLengths } from './postText';
import type { PostTabProps } from './usePost';

/** Every line of dialogue as subtitles, timed by reading speed, ready to sync in the edit. */
export function CaptionsTab({ post, scriptShared }: PostTabProps & { scriptShared: boolean }) {
  const records = useProductionStore();
  const [start, setStart] = useState('');
  const [lineLength, setLineLength] = useState<CaptionArgs['lineLength']>(42);
  const [nameSpeakers, setNameSpeakers] = useState(true);
  if (!scriptShared) {
    return (
      <div className="post__tab" data-testid="post-captions">
        <p className="post__hint">Captions are made from the script, which isn't shared with this role.</p>
      </div>
    );
  }
  const args: CaptionArgs = { start, lineLength, nameSpeakers };
  const list = records.query('post.captions', args, { settled: true });
  const first = list.startValid ? firstSeconds(start) : 0;
  const more = list.count - list.captions.length;
  return (
    <div className="post__tab" data-testid="post-captions">
      <header className="post__bar">
        <h2>Captions</h2>
        <span className="post__count" data-testid="caption-count">
          {list.count} {list.count === 1 ? 'caption' : 'captions'}
          {list.end !== null ? ` · about ${lengthText(Math.max(0, list.end - first))}` : ''}
        </span>
        <button type="button" onClick={() => post.actions.downloadCaptions(args)}>
          Download .srt
        </button>
      </header>
      <p className="post__hint">
        Every line of dialogue as subtitles, at most two lines each. The words come from the script and the timings from reading speed, so they're ready to sync to picture in the edit
        (commercials use each shot's seconds).
      </p>
      <div className="post__bar">
        <label>
          First caption at{' '}
          <input
            aria-label="First caption at"
            className={list.startValid ? 'post__short' : 'post__short post__invalid'}
            aria-invalid={list.startValid ? undefined : true}
            title={list.startValid ? undefined : 'Type hours, minutes and seconds: HH:MM:SS. Until then captions start at 0.'}
            placeholder="00:00:00"
            maxLength={16}
            value={start}
            onChange={(event) => setStart(event.target.value)}
          />
        </label>
        <label>
          Line length{' '}
          <select aria-label="Line length" value={lineLength} onChange={(event) => setLineLength(Number(event.target.value) as CaptionArgs['lineLength'])}>
            {lineLengths.map((choice) => (
              <option key={choice.value} value={choice.value}>
                {choice.label}
              </option>
            ))}
          </select>
        </label>
        <label className="post__check">
          <input type="checkbox" checked={nameSpeakers} onChange={(event) => setNameSpeakers(event.target.checked)} /> Name the speaker when it changes
        </label>
      </div>
      <ol className="post__captions" data-testid="captions">
        {list.captions.map((caption) => (
          <li key={caption.index}>
            <span className="post__time">{captionTime(caption.start)}</span>
            <span className="post__caption-lines">
              {caption.lines.map((line, index) => (
                <span key={index}>{line}</span>
              ))}
            </span>
          </li>
        ))}
      </ol>
      {more > 0 && <p className="post__hint">And {more} more in the file.</p>}
    </div>
  );
}

/** "HH:MM:SS" as seconds, once the core has found it readable. */
function firstSeconds(text: string): number {
  const parts = text.trim().split(':').map(Number);
  return parts.length === 3 && parts.every(Number.isFinite) ? (parts[0] * 60 + parts[1]) * 60 + parts[2] : 0;
}
