/*
 * Translates between command ids and record commands, both ways, through one table.
 */
#include "ZQRecordCommands.h"

namespace {
// Kept in the order of ZQRecCmd, whose value is the index: Save is 1, giving kZQCmdRecSave.
const quint32 kIds[kZQRecCmdCount] = {kZQCmdRecNew,  kZQCmdRecSave, kZQCmdRecDelete, kZQCmdRecFind,
                                      kZQCmdRecPrev, kZQCmdRecNext, kZQCmdRecPrint,  kZQCmdRecClose};
}

ZQRecordCommandTarget::~ZQRecordCommandTarget() = default;

bool ZQRecordCommandOf(quint32 id, ZQRecCmd& cmd)
{
    for (int i = 0; i < kZQRecCmdCount; ++i)
        if (kIds[i] == id) {
            cmd = ZQRecCmd(i);
            return true;
        }
    return false;
}

quint32 ZQRecordCommandId(ZQRecCmd cmd) { return kIds[int(cmd)]; }
