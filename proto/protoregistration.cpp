#include "proto/protoregistration.h"

#include "Base/KivBaseAPI.pb.h"
#include "Base/KivPBBase.pb.h"
#include "Kiv/KivComment.pb.h"
#include "Kiv/KivGameAssistant.pb.h"
#include "Kiv/KivGameBase.pb.h"
#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "Pendra/KivBBSBase.pb.h"

#include <google/protobuf/message_lite.h>

namespace
{

// The generated code adds each file to the pool by itself, at load; this only
// touches one of its messages, which keeps the file's object code linked in.
// The descriptors are built on first need (descriptor(), reflection), where
// the library itself checks the file is in the pool: building all seven here
// would cost every start before its first picture.
const void *volatile touchedFile = nullptr;

void touchFile(const google::protobuf::MessageLite &anyMessage)
{
    touchedFile = &anyMessage;
}

} // namespace

void protobuf_AddDesc_Base_2fKivPBBase_2eproto()
{
    static const bool done = [] {
        touchFile(KivProto::FileObject::default_instance());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Base_2fKivBaseAPI_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        touchFile(KivProto::KivBaseAPIProto::default_instance());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_KivScriptAssist_2fKivScriptIDE_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        touchFile(KivProto::KivScriptIDEProto::default_instance());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Pendra_2fKivBBSBase_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        touchFile(KivProto::KivBBSGroupInfo::default_instance());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Kiv_2fKivComment_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        touchFile(KivProto::KivCommentProto::default_instance());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Kiv_2fKivGameBase_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        touchFile(KivProto::KivGameGiftInfo::default_instance());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Kiv_2fKivGameAssistant_2eproto()
{
    static const bool done = [] {
        // Imports in the file's own order.
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        protobuf_AddDesc_Pendra_2fKivBBSBase_2eproto();
        protobuf_AddDesc_Kiv_2fKivGameBase_2eproto();
        protobuf_AddDesc_Kiv_2fKivComment_2eproto();
        touchFile(KivProto::RequestUpdate::default_instance());
        return true;
    }();
    (void)done;
}

void registerProtocolSchema()
{
    protobuf_AddDesc_Base_2fKivBaseAPI_2eproto();
    protobuf_AddDesc_Pendra_2fKivBBSBase_2eproto();
    protobuf_AddDesc_Kiv_2fKivComment_2eproto();
    protobuf_AddDesc_Kiv_2fKivGameAssistant_2eproto();
    protobuf_AddDesc_Kiv_2fKivGameBase_2eproto();
    protobuf_AddDesc_Base_2fKivPBBase_2eproto();
    protobuf_AddDesc_KivScriptAssist_2fKivScriptIDE_2eproto();
}
