// The quorvane program.
#include <string>
#include <vector>

#include "app/abertura/Entrada.h"
#include "app/abertura/Idioma.h"
#include "app/cadastros/Form_Cadastro_Usuario.h"
#include "app/integracao/Form_Cadastro_API_Key.h"
#include "app/principal/Form_Principal.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "app/sessao/Sistema.h"
#include "finance/receber/EfeitosReceberNFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "finance/receber/TovanelServicePix.h"
#include "platform/ui/ErrorGuard.h"
#include "purchases/janelas/JanelasCompras.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/janelas/RelatoriosJanelas.h"
#include "sales/EfeitosPedidoNFe.h"
#include "sales/janelas/JanelasVendas.h"
#include "stock/EfeitosOrigensNFe.h"
#include "stock/janelas/JanelasEstoque.h"
#include "stock/movimentos/janelas/JanelasMovimentosEstoque.h"

int main(int argc, char** argv) {
  qv::ui::GuardedApplication app(argc, argv);
  qv::app::AplicaIdiomaPortugues(app);
  // Windows of static libraries register here: nothing else would keep them in the program.
  qv::app::RegistraJanelasIntegracao();
  qv::app::RegistraJanelasSistema();
  qv::registers::RegistraJanelasCadastros();
  qv::finance::RegistraJanelasFinanceiro();
  qv::reports::RegistraRelatorios();
  qv::estoque::RegistraJanelasEstoque();
  qv::estoque::RegistraJanelasMovimentosEstoque();
  qv::vendas::RegistraJanelasVendas();
  qv::nfe::RegistraJanelasNFe();
  qv::compras::RegistraJanelasCompras();
  // After the stock effect: an NF-e moves its stock before its receivables are made.
  qv::finance::RegistraEfeitosReceberNFe();
  // Then the order it was billed from: its reserve, and the hand-back of a cancelled note.
  qv::vendas::RegistraEfeitosPedidoNFe();
  // The losses, returns and counts a cancelled, denied, voided or deleted note was built from.
  qv::estoque::RegistraEfeitosOrigensNFe();
  // The maker's own company uses the maker's service account at the Pix provider.
  qv::finance::TTovanelServicePix::SetEmpresaFabricante([] {
    const auto* sistema = qv::app::TSistema::Instancia();
    return sistema && sistema->IsMervo();
  });
  qv::app::OpcoesEntrada opcoes;
  for (int i = 1; i < argc; ++i) opcoes.argumentos.emplace_back(argv[i]);
  opcoes.aposAbertura = [] { return qv::app::ExecutaPrincipal(); };
  return qv::app::ExecutaEntrada(opcoes);
}
