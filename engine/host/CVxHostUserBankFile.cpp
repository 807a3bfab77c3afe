// The user-bank library file and the one-bank export.

#include "engine/host/CVxHost.h"

bool CVxHost::LoadUserBankFile(const std::string& /*path*/) { return false; }

bool CVxHost::SaveUserBankFile(const std::string& /*path*/) { return false; }

int CVxHost::ExportUserBank(int /*userBank*/, void* /*out*/, int /*capacity*/) { return kUserBankExportSize; }

int CVxHost::CheckUserBankExport(const void* /*header*/) { return 0; }

int CVxHost::ImportUserBank(int /*userBank*/, const void* /*data*/, int /*length*/) { return 0; }
