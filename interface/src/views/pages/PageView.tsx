import { Fragment, useRef } from 'react';
import type { PageGeometry, PageLineCell, PaginationEntry } from '../../core/core';
import { usePreferences } from '../../app/preferences';
import { useSettledVersion, useWorkspace } from '../../app/workspaceStore';
import { pageScale, useRoomWidth } from '../pageScale';
import './pages.css';

type Page = PaginationEntry['pages'][number];

// Inches are CSS inches: the sheet is laid out at the size it prints, then scaled to the room.
const inch = (value: number) => `${value}in`;
const pixelsPerInch = 96;

/** A line's text with the block's bold, italic and underline where the core mapped them. */
function StyledText({ cell }: { cell: PageLineCell }) {
  if (!cell.styles || cell.styles.length === 0) return <>{cell.text}</>;
  const pieces = [];
  let at = 0;
  for (const run of cell.styles) {
    if (run.start > at) pieces.push(<Fragment key={`plain-${at}`}>{cell.text.slice(at, run.start)}</Fragment>);
    const style = { fontWeight: run.bold ? 'bold' : undefined, fontStyle: run.italic ? 'italic' : undefined, textDecoration: run.underline ? 'underline' : undefined };
    pieces.push(<span key={`run-${run.start}`} style={style}>{cell.text.slice(run.start, run.end)}</span>);
    at = run.end;
  }
  if (at < cell.text.length) pieces.push(<Fragment key={`plain-${at}`}>{cell.text.slice(at)}</Fragment>);
  return <>{pieces}</>;
}

function Cell({ cell, top, height }: { cell: PageLineCell; top: number; height: number }) {
  if (cell.kind === 'blank') return null;
  return (
    <div
      className="page-sheet__line"
      data-kind={cell.kind}
      style={{ top: inch(top), height: inch(height), left: inch(cell.left), width: inch(cell.width), textAlign: cell.align, textDecoration: cell.underline ? 'underline' : undefined }}
    >
      <StyledText cell={cell} />
    </div>
  );
}

function Sheet({ page, geometry, tint, scale }: { page: Page; geometry: PageGeometry; tint: string | undefined; scale: number }) {
  const row = 1 / geometry.linesPerInch;
  // A transform keeps the sheet's text where the mouse finds it (see PageScaler); the box takes the scaled size.
  return (
    <div className="page-sheet-box" style={{ width: geometry.widthIn * pixelsPerInch * scale, height: geometry.heightIn * pixelsPerInch * scale }}>
      <section
        className="page-sheet"
        data-testid="sheet"
        data-label={page.label}
        aria-label={page.label ? `Page ${page.label}` : 'First page'}
        style={{
          width: inch(geometry.widthIn),
          height: inch(geometry.heightIn),
          background: tint,
          fontSize: `${geometry.fontSizePt}pt`,
          transform: scale === 1 ? undefined : `scale(${scale})`,
        }}
      >
        {page.label && <div className="page-sheet__label" style={{ top: inch(0.5), right: inch(1) }}>{page.label}</div>}
        {page.revisionHeader && <div className="page-sheet__header" style={{ top: inch(0.5), left: inch(1.5) }}>{page.revisionHeader}</div>}
        {page.lines.map((line, index) => {
          const top = geometry.marginTop + index * row;
          const revised = line.revision ?? line.right?.revision;
          return (
            <Fragment key={index}>
              <Cell cell={line} top={top} height={row} />
              {line.right && <Cell cell={line.right} top={top} height={row} />}
              {revised && <div className="page-sheet__mark" style={{ top: inch(top), left: inch(geometry.widthIn - 0.75) }}>*</div>}
            </Fragment>
          );
        })}
      </section>
    </div>
  );
}

/** The script as printed pages: the core's pagination drawn sheet by sheet. */
export function PageView() {
  const store = useWorkspace();
  useSettledVersion('document');
  const pagination = store.settledQuery('document', 'pages.paginate', {});
  const { page: geometry } = store.settledQuery('document', 'pages.formatMetrics', {});
  const tints = new Map(store.settledQuery('document', 'revisions.colours', {}).map((colour) => [colour.id, colour.colour]));
  const view = useRef<HTMLDivElement>(null);
  const { zoom } = usePreferences();
  const room = useRoomWidth(view);
  const scale = room > 0 ? pageScale(room, geometry.widthIn * pixelsPerInch, zoom) : zoom;
  return (
    <div className="page-view" data-testid="page-view" ref={view}>
      {pagination.pages.map((page) => (
        <Sheet key={page.index} page={page} geometry={geometry} scale={scale} tint={page.revision ? tints.get(page.revision) : undefined} />
      ))}
    </div>
  );
}
