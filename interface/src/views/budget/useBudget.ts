import { useMemo } from 'react';
import type { BudgetChart } from '../../core/core';
import type { BudgetRecord, BudgetSummary, Cents, ProductionRecord } from '../../core/productionTypes';
import { useProduction } from '../../app/production/productionStore';
import { useWorkspace } from '../../app/workspaceStore';
import { moneyFormat } from './money';

/** A person of the production record as the budget names them. */
export interface Person {
  id: string;
  name: string;
  role: string;
  character: string;
  released: boolean;
}

/** What every tab of the budget draws from: the records, the chart, the summary and the amounts' format. */
export interface Budget {
  budget: BudgetRecord;
  production: ProductionRecord;
  chart: BudgetChart;
  summary: BudgetSummary;
  money(cents: Cents): string;
  people: Person[];
  /** "{code} {name}" by code. */
  accountNames: Map<string, string>;
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

export function peopleOf(production: ProductionRecord): Person[] {
  const contacts = Array.isArray(production.contacts) ? (production.contacts as Record<string, unknown>[]) : [];
  return contacts
    .filter((contact) => typeof contact === 'object' && contact !== null && typeof contact.id === 'string')
    .map((contact) => ({
      id: contact.id as string,
      name: text(contact.name).trim(),
      role: text(contact.role).trim(),
      character: text(contact.character).trim(),
      released: contact.status === 'released',
    }));
}

/** The budget as the views draw it, asked of the core again only when either record moves. */
export function useBudget(): Budget {
  const store = useWorkspace();
  const { budget, production, budgetVersion } = useProduction();
  const chart = useMemo(() => store.core.call('budget.chart', {}), [store]);
  const summary = useMemo(() => store.query('budget', 'budget.summary', {}), [store, budgetVersion]);
  const money = useMemo(() => moneyFormat(budget.currency), [budget.currency]);
  const people = useMemo(() => peopleOf(production), [production]);
  const accountNames = useMemo(() => new Map(chart.accounts.map((account) => [account.code, `${account.code} ${account.name}`])), [chart]);
  return { budget, production, chart, summary, money, people, accountNames };
}
