// Where the program puts the scene, in client coordinates, for a client area
// of a given size, worked out independently of the program. In a page the form
// has no frame, so its outer width is its client width.

export const kPanelWidth = 369;
export const kBlock = 36;
export const kBucketWidth = 47; // 1.3 block widths, rounded
export const kMinimumWidth = 604; // 14 block heights + 100
export const kMinimumHeight = 532; // 12 block heights + 100
export const kStatusBarHeight = 19;

// Halves go to the even neighbour, as the program rounds.
export function halfEven(value) {
  const floor = Math.floor(value);
  const fraction = value - floor;
  if (fraction !== 0.5) return Math.round(value);
  return floor % 2 === 0 ? floor : floor + 1;
}

const div = (a, b) => Math.trunc(a / b);

export class Layout {
  constructor(clientWidth, clientHeight) {
    this.clientWidth = clientWidth;
    this.clientHeight = clientHeight;
    this.panelTop = clientHeight - 66;
    this.panelLeft = div(clientWidth - kPanelWidth, 2);
    this.housingWidth = div(clientWidth, 4);
    this.housingHeight = div(this.panelTop, 6);
    this.housingLeft = clientWidth - halfEven(this.housingWidth * 1.5);
    this.housingTop = div(this.housingHeight, 2);
    this.beltLeft = this.housingLeft - 2 * this.housingWidth;
    this.beltTop = this.housingTop + div(this.housingHeight, 2);
    this.beltLength = 2 * this.housingWidth;
    this.beltThickness = div(this.housingHeight, 2) + 1;
    const gap = halfEven((this.housingWidth - 3 * kBucketWidth) / 4);
    this.bucketLeft = [0, 1, 2].map((i) => this.housingLeft + (i + 1) * gap + i * kBucketWidth);
    this.bucketTop = this.housingTop + this.housingHeight + 2;
    this.bucketHeight = 4 * this.housingHeight;
    const d = div(this.housingHeight, 6);
    this.lampX = this.housingLeft + d + div(d, 2);
    this.lampY = this.housingTop + d + div(d, 2);
  }

  // The client area a viewport gives: never below the form's minimum size.
  static forViewport(width, height) {
    return new Layout(Math.max(width, kMinimumWidth), Math.max(height, kMinimumHeight));
  }

  // The top left corner of the `slot`th block from the bottom of a full
  // bucket: each rests on the top row of the one below.
  slotLeft(bucket) {
    return this.bucketLeft[bucket] + div(kBucketWidth - kBlock, 2);
  }
  slotTop(slot) {
    return this.bucketTop + this.bucketHeight - 1 - (kBlock - 1) * (slot + 1);
  }
}
