#pragma once
// Registers the tax-file windows at program start.

namespace qv::arquivosfiscais {

void RegistraJanelasArquivosFiscais();

}  // namespace qv::arquivosfiscais
