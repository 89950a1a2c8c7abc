export { raiseNotice } from '../app/shell/signals';
