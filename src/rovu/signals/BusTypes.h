#pragma once

// Types that travel on the buses but belong to the design model, the notices, the catalogue and the
// runtime. The buses only pass them along, so a declaration is all they need.

class SchemeElement;
class SchemeDataHolder;
class RovuElementData;
class DoorMaterialElement;
class MessageItem;
class ListItem;

namespace runtime {
class DisplayObject;
}

namespace runtime::gl3d {
class ObjectContainer3D;
}
