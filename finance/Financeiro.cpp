#include "finance/Financeiro.h"

#include <memory>

#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "fiscal/services/entrada/PapeisEntrada.h"
#include "finance/CentroCusto.h"
#include "finance/Conta.h"
#include "finance/caixa/FechamentoCaixa.h"
#include "finance/caixa/FuncionarioDespesa.h"
#include "finance/ContaMovimento.h"
#include "finance/TransferenciaBancaria.h"
#include "finance/pagar/ChequePagar.h"
#include "finance/pagar/ChequeReceber.h"
#include "finance/pagar/ComissaoPagamento.h"
#include "finance/pagar/FechamentoDespesa.h"
#include "finance/pagar/TituloPagar.h"
#include "finance/receber/Receber.h"

namespace qv::finance {

void RegistraClassesFinanceiro() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TConta>("TConta");
  TRegistroClasses::Registra<TContaMovimento>("TContaMovimento");
  TRegistroClasses::Registra<TTransferenciaBancaria>("TTransferenciaBancaria");
  TRegistroClasses::Registra<TCentroCusto>("TCentroCusto");
  TRegistroClasses::Registra<TTituloPagar>("TTituloPagar");
  // The inbound service notes' payables are this class.
  qv::core::TClasseDeCima<qv::servicos::PapelTituloPagar>::Instala<TTituloPagar>();
  TRegistroClasses::Registra<TChequePagar>("TChequePagar");
  TRegistroClasses::Registra<TChequeReceber>("TChequeReceber");
  TRegistroClasses::Registra<TFechamentoDespesa>("TFechamentoDespesa");
  TRegistroClasses::Registra<TComissaoPagamento>("TComissaoPagamento");
  RegistraClassesReceber();
  TRegistroClasses::Registra<caixa::TCaixa>("TCaixa");
  TRegistroClasses::Registra<caixa::TFechamentoCaixa>("TFechamentoCaixa");
  TRegistroClasses::Registra<caixa::TConferenciaCaixa>("TConferenciaCaixa");
  TRegistroClasses::Registra<caixa::TDiferencaCaixa>("TDiferencaCaixa");
  TRegistroClasses::Registra<caixa::TFuncionarioDespesa>("TFuncionarioDespesa");
  // Records whose behaviour their own windows bring later; until then the base class serves. The
  // banks' list (TBanco) is not among them: an auxiliary table, like the CEST and the countries, that
  // the program's start caches and every room reads, so it stands on no room's floor.
  for (const char* nome :
       {"TConfiguracaoBoleto", "TContaLancamentoAutomatico", "TPlanoConta", "TCartao", "TAdministradora",
        "TCarteiraDigital", "TPessoaCredito", "TTituloReceber", "TTituloReceberRenegociado", "TTituloPagar",
        "TComissaoPagamento", "TChequePagar", "TChequeReceber", "TCaixa", "TFechamentoCaixa", "TConferenciaCaixa",
        "TDiferencaCaixa", "TDespesa", "TSangria", "TSuprimento", "TFuncionarioDespesa", "TFechamentoDespesa"}) {
    if (TRegistroClasses::Registrada(nome)) continue;
    const std::string classe(nome);
    TRegistroClasses::Registra(classe, [classe] { return std::make_unique<qv::core::TClasseBase>(classe); });
  }
}

}  // namespace qv::finance
