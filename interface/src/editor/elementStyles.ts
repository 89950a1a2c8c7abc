import type { ElementMetrics, FormatMetrics } from '../core/core';

// The page's text margin: element indents are drawn relative to it.
const textMarginIn = 1.5;

function rule(scope: string, type: string, metrics: ElementMetrics, lineIn: number, margin: number): string {
  const parts = [
    `margin-left: ${metrics.left - margin}in`,
    `width: ${metrics.width}in`,
    `text-align: ${metrics.align}`,
    `margin-top: ${metrics.spaceBefore * lineIn}in`,
  ];
  if (metrics.uppercase) parts.push('text-transform: uppercase');
  if (metrics.underline) parts.push('text-decoration: underline');
  if (metrics.lineSpacing && metrics.lineSpacing !== 1) parts.push(`line-height: ${metrics.lineSpacing * lineIn}in`);
  if (metrics.firstLineIndent) parts.push(`text-indent: ${metrics.firstLineIndent}in`);
  if (metrics.hidden) parts.push('opacity: 0.55', 'font-style: italic');
  return `${scope} .block-${type} { ${parts.join('; ')}; }`;
}

/**
 * The page's element styles from the format's metrics: indent from the text margin, width,
 * alignment, upper case (a display transform only), underline, space before in lines, line spacing
 * and first-line indent; hidden elements dimmed and in italics. `scope` is the selector of the page
 * they apply inside.
 */
export function elementStyles(metrics: FormatMetrics, scope = '.script-page'): string {
  const lineIn = 1 / metrics.page.linesPerInch;
  const lefts = Object.values(metrics.elements).map((element) => element.left);
  const margin = Math.min(textMarginIn, ...lefts);
  const fontSize = `${metrics.page.fontSizePt}pt`;
  const family = metrics.page.font === 'Courier Prime' ? "'Courier Prime', 'Courier New', Courier, monospace" : `'${metrics.page.font}', serif`;
  const rules = [
    `${scope} { font-family: ${family}; font-size: ${fontSize}; line-height: ${lineIn}in; padding-left: ${margin}in; width: ${metrics.page.widthIn - margin}in; }`,
  ];
  // Types a format doesn't list are laid out like its action, or at the text margin without one.
  const fallback = metrics.elements.action ?? { left: textMarginIn, width: 6, align: 'left', spaceBefore: 1 };
  rules.push(rule(scope, '', fallback, lineIn, margin).replace('.block- ', '.block '));
  rules.push(...Object.entries(metrics.elements).map(([type, element]) => rule(scope, type, element, lineIn, margin)));
  return rules.join('\n');
}
