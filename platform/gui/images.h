#pragma once

#include "platform/core/afxtypes.h"

#include <QIcon>
#include <QPixmap>

// Icons and bitmaps of the resources as Qt pictures; null ones when absent. An icon or a
// picture holds the resource's images at 100 % and, where the resource has a scalable
// drawing, the same picture drawn for 200 % and 300 %.
QIcon AfxLoadIcon(UINT id);
// One image of an icon, at the application's scale.
QPixmap AfxLoadIconImage(UINT id, int size);
QPixmap AfxLoadBitmap(UINT id);
// The picture at place index of a bitmap that holds pictures of this size side by side.
QIcon AfxLoadBitmapPicture(UINT id, int index, QSize size);
