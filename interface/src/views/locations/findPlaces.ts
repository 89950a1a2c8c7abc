import type { Core, FoundPlace } from '../../core/core';
import { getAnswer, type Fetcher } from '../../platform/webAnswer';
import { weatherOrigins } from '../../platform/weatherOrigins';

/**
 * The towns the geocoding service knows by that name, at most six. Only the typed name (and the
 * interface's language) is sent; a name under two characters sends nothing. A service that can't be
 * reached, or answers with something unusable, finds nothing.
 */
export async function findPlaces(
  core: Core,
  name: string,
  options: { lang?: string; origin?: string; fetcher?: Fetcher } = {},
): Promise<FoundPlace[]> {
  const lang = options.lang ?? (typeof navigator === 'undefined' ? undefined : navigator.language);
  const url = core.call('weather.placesUrl', { origin: options.origin ?? weatherOrigins().geocoding, name, ...(lang ? { lang } : {}) });
  if (!url) return [];
  const answer = await getAnswer(url, { fetcher: options.fetcher });
  return answer ? core.call('weather.readPlaces', answer) : [];
}
