#include "proto/protoregistration.h"

#include "Base/KivBaseAPI.pb.h"
#include "Base/KivPBBase.pb.h"
#include "Kiv/KivComment.pb.h"
#include "Kiv/KivGameAssistant.pb.h"
#include "Kiv/KivGameBase.pb.h"
#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "Pendra/KivBBSBase.pb.h"

#include <google/protobuf/descriptor.h>

#include <cstdio>
#include <cstdlib>

namespace
{

// The generated code adds each file to the pool by itself; this only touches
// one of its messages (which also keeps the file's object code linked in) and
// confirms the file is there under its registered name.
void requireFile(const char *name, const google::protobuf::Descriptor *anyMessage)
{
    const google::protobuf::FileDescriptor *file =
        google::protobuf::DescriptorPool::generated_pool()->FindFileByName(name);
    if (file == nullptr || anyMessage == nullptr || anyMessage->file() != file) {
        std::fprintf(stderr, "schema file %s is missing from the generated pool\n", name);
        std::abort();
    }
}

} // namespace

void protobuf_AddDesc_Base_2fKivPBBase_2eproto()
{
    static const bool done = [] {
        requireFile("Base/KivPBBase.proto", KivProto::FileObject::descriptor());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Base_2fKivBaseAPI_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        requireFile("Base/KivBaseAPI.proto", KivProto::KivBaseAPIProto::descriptor());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_KivScriptAssist_2fKivScriptIDE_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        requireFile("KivScriptAssist/KivScriptIDE.proto", KivProto::KivScriptIDEProto::descriptor());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Pendra_2fKivBBSBase_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        requireFile("Pendra/KivBBSBase.proto", KivProto::KivBBSGroupInfo::descriptor());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Kiv_2fKivComment_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        requireFile("Kiv/KivComment.proto", KivProto::KivCommentProto::descriptor());
        return true;
    }();
    (void)done;
}

void protobuf_AddDesc_Kiv_2fKivGameBase_2eproto()
{
    static const bool done = [] {
        protobuf_AddDesc_Base_2fKivPBBase_2eproto();
        requireFile("Kiv/KivGameBase.proto", KivProto::KivGameGiftInfo::descriptor());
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
        requireFile("Kiv/KivGameAssistant.proto", KivProto::RequestUpdate::descriptor());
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
