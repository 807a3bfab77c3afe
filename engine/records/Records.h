#pragma once
// Every sound record view and the record-level operations in one include.

#include "engine/records/BankCode.h"
#include "engine/records/CompactPerformance.h"
#include "engine/records/CompactProgram.h"
#include "engine/records/ConvertedWaveSeqBank.h"
#include "engine/records/EditSourceCache.h"
#include "engine/records/HardwareWaveSeqBank.h"
#include "engine/records/HostSettings.h"
#include "engine/records/PerformanceData.h"
#include "engine/records/ProgramStructure.h"
#include "engine/records/RateTimeTable.h"
#include "engine/records/WaveGroups.h"
#include "engine/records/WaveSeqList.h"
#include "engine/records/WaveSeqParams.h"
