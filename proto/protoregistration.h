#ifndef PROTOREGISTRATION_H
#define PROTOREGISTRATION_H

// Registration of the seven schema files of package KivProto. Each routine
// registers the files it imports first, keeps its own file (which the
// generated code adds to the descriptor pool at load) linked in, and does
// nothing on a later call. Descriptors are built on first need.
void protobuf_AddDesc_Base_2fKivPBBase_2eproto();
void protobuf_AddDesc_Base_2fKivBaseAPI_2eproto();
void protobuf_AddDesc_KivScriptAssist_2fKivScriptIDE_2eproto();
void protobuf_AddDesc_Pendra_2fKivBBSBase_2eproto();
void protobuf_AddDesc_Kiv_2fKivComment_2eproto();
void protobuf_AddDesc_Kiv_2fKivGameBase_2eproto();
void protobuf_AddDesc_Kiv_2fKivGameAssistant_2eproto();

// The start-up sequence: the seven routines above in the program's fixed order.
void registerProtocolSchema();

#endif // PROTOREGISTRATION_H
