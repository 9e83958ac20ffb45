/*
 * Enters the sales windows, their ribbon buttons and the access rights in the application's
 * registries, so that other modules can reach them by name. Two constant tables hold the buttons
 * and the rights; RegistraJanelasVendas passes them on and then registers data classes and
 * windows. A button names its window as text, so that text and the one used in the registration
 * must be identical. The same function also gives the finance and NF-e code callbacks for printing
 * an order and calculating a price from a markup, which run later, when those modules call them.
 */
#include "sales/janelas/JanelasVendas.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include <optional>

#include "core/gui/RegistroJanelas.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "finance/receber/CobrancaTitulos.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "registers/janelas/PapeisPessoa.h"
#include "sales/Comissao.h"
#include "sales/Consignacao.h"
#include "sales/ConfiguracoesPdv.h"
#include "sales/Orcamento.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Cadastro_Bem_OrdemServico.h"
#include "sales/janelas/Form_Cadastro_Comissao.h"
#include "sales/janelas/Form_Cadastro_Consignacao.h"
#include "sales/janelas/Form_Cadastro_DemonstrativoLocacao.h"
#include "sales/janelas/Form_Cadastro_OrdemServico.h"
#include "sales/janelas/Form_Cadastro_Configuracao_Pdv.h"
#include "sales/janelas/Form_Cadastro_Orcamento.h"
#include "sales/janelas/Form_Cadastro_Pdv.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/Form_Pesquisa_Produto_Ordem_Servico.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/janelas/StatusEnvioPedido.h"

namespace qv::vendas {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {80, "tabCadastro", "Geral", "Bem", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Bem_OrdemServico"},
    {110, "tabCadastro", "Geral", "Comissão", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Comissao"},
    {400, "tabMovimento", "", "Orçamento", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Orcamento"},
    {410, "tabMovimento", "", "Pedido", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Pedido"},
    {430, "tabMovimento", "", "Ordem Serviço", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_OrdemServico"},
    {450, "tabMovimento", "", "Consignação", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Consignacao"},
    {460, "tabMovimento", "", "Demonstrativo de Locação", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_DemonstrativoLocacao"},
    {1000, "TabUtilitarios", "Configurações", "PDVs", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Pdv"},
    {1010, "TabUtilitarios", "Configurações", "Configurações PDV", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Configuracao_Pdv"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Cadastros", 120, "Bem", "Form_Cadastro_Bem_OrdemServico", 1, "Consultar"},
    {"Cadastros", 120, "Bem", "Form_Cadastro_Bem_OrdemServico", 2, "Inserir"},
    {"Cadastros", 120, "Bem", "Form_Cadastro_Bem_OrdemServico", 3, "Alterar"},
    {"Cadastros", 120, "Bem", "Form_Cadastro_Bem_OrdemServico", 4, "Excluir"},
    {"Cadastros", 122, "Comissão", "Form_Cadastro_Comissao", 1, "Consultar"},
    {"Cadastros", 122, "Comissão", "Form_Cadastro_Comissao", 2, "Inserir"},
    {"Cadastros", 122, "Comissão", "Form_Cadastro_Comissao", 3, "Alterar"},
    {"Cadastros", 122, "Comissão", "Form_Cadastro_Comissao", 4, "Excluir"},
    {"Movimentos", 210, "Pedido", "Form_Cadastro_Pedido", 1, "Consultar"},
    {"Movimentos", 210, "Pedido", "Form_Cadastro_Pedido", 2, "Inserir"},
    {"Movimentos", 210, "Pedido", "Form_Cadastro_Pedido", 3, "Alterar"},
    {"Movimentos", 210, "Pedido", "Form_Cadastro_Pedido", 4, "Excluir"},
    {"Movimentos", 210, "Pedido", "Form_Cadastro_Pedido", 5, "Imprimir"},
    {"Movimentos", 212, "Orçamento", "Form_Cadastro_Orcamento", 1, "Consultar"},
    {"Movimentos", 212, "Orçamento", "Form_Cadastro_Orcamento", 2, "Inserir"},
    {"Movimentos", 212, "Orçamento", "Form_Cadastro_Orcamento", 3, "Alterar"},
    {"Movimentos", 212, "Orçamento", "Form_Cadastro_Orcamento", 4, "Excluir"},
    {"Movimentos", 212, "Orçamento", "Form_Cadastro_Orcamento", 5, "Imprimir"},
    {"Movimentos", 213, "Ordem Serviço", "Form_Cadastro_OrdemServico", 1, "Consultar"},
    {"Movimentos", 213, "Ordem Serviço", "Form_Cadastro_OrdemServico", 2, "Inserir"},
    {"Movimentos", 213, "Ordem Serviço", "Form_Cadastro_OrdemServico", 3, "Alterar"},
    {"Movimentos", 213, "Ordem Serviço", "Form_Cadastro_OrdemServico", 4, "Excluir"},
    {"Movimentos", 213, "Ordem Serviço", "Form_Cadastro_OrdemServico", 5, "Imprimir"},
    {"Movimentos", 215, "Consignação", "Form_Cadastro_Consignacao", 1, "Consultar"},
    {"Movimentos", 215, "Consignação", "Form_Cadastro_Consignacao", 2, "Inserir"},
    {"Movimentos", 215, "Consignação", "Form_Cadastro_Consignacao", 3, "Alterar"},
    {"Movimentos", 215, "Consignação", "Form_Cadastro_Consignacao", 4, "Excluir"},
    {"Movimentos", 215, "Consignação", "Form_Cadastro_Consignacao", 5, "Imprimir"},
    {"Movimentos", 217, "Demonstrativo de Locação", "Form_Cadastro_DemonstrativoLocacao", 1, "Consultar"},
    {"Movimentos", 217, "Demonstrativo de Locação", "Form_Cadastro_DemonstrativoLocacao", 2, "Inserir"},
    {"Movimentos", 217, "Demonstrativo de Locação", "Form_Cadastro_DemonstrativoLocacao", 3, "Alterar"},
    {"Movimentos", 217, "Demonstrativo de Locação", "Form_Cadastro_DemonstrativoLocacao", 4, "Excluir"},
    {"Movimentos", 217, "Demonstrativo de Locação", "Form_Cadastro_DemonstrativoLocacao", 5, "Imprimir"},
    {"Utilitários", 604, "Configuração de Pdv", "Form_Cadastro_Configuracao_Pdv", 1, "Consultar"},
    {"Utilitários", 604, "Configuração de Pdv", "Form_Cadastro_Configuracao_Pdv", 2, "Alterar"},
    {"Utilitários", 605, "PDV", "Form_Cadastro_Pdv", 1, "Consultar"},
    {"Utilitários", 605, "PDV", "Form_Cadastro_Pdv", 2, "Inserir"},
    {"Utilitários", 605, "PDV", "Form_Cadastro_Pdv", 3, "Alterar"},
    {"Utilitários", 605, "PDV", "Form_Cadastro_Pdv", 4, "Excluir"},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_ACESSAR_CONFIGURACOES_F1", 1, "Permite acessar configurações (F1)."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_EXECUTAR_OPERACOES_DE_CAIXA", 2, "Permite executar operações de caixa (sangria, suprimento, fechamento...)."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_EFETUAR_DESCONTOS", 3, "Permite efetuar descontos."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_ABRIR_GAVETA_DE_DINHEIRO", 4, "Permite abrir gaveta de dinheiro."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_EFETUAR_CONFERENCIA_DE_CAIXA", 5, "Permite efetuar conferência de caixa."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_EFETUAR_CANCELAMENTOS", 6, "Permite efetuar cancelamentos."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_EFETUAR_CANCELAMENTO_DE_ITENS", 7, "Permite efetuar cancelamento de itens."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_EDITAR_VALOR_UNITARIO_NA_VENDA", 8, "Permite editar valor unitário na venda."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_IMPRIMIR_ESPELHO", 9, "Permite imprimir espelho de caixa."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_IMPRIMIR_FECHAMENTO", 10, "Permite imprimir fechamento de caixa."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_VENDA_MULTIPLA_ITEM_NAO_FARACIONADO", 11, "Permite venda múltipla de item não fracionado."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_CADASTRAR_CLIENTE_LIMITE_CREDITO", 12, "Permite cadastrar cliente com limite de crédito."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_CADASTRAR_CLIENTE_CREDITO_ILIMITADO", 13, "Permite cadastrar cliente com crédito ilimitado."},
    {"MervoPDV", 901, "Caixa PDV", "CAIXA_PERMITE_VISUALIZAR_FINANCEIRO_CLIENTE", 14, "Permite visualizar financeiro do cliente."},
    {"MervoPDV", 902, "Restaurante", "RESTAURANTE_PERMITE_EFETUAR_DESCONTO_NO_FECHAMENTO_PARCIAL", 1, "Permite efetuar desconto no fechamento parcial."},
    {"MervoPDV", 902, "Restaurante", "RESTAURANTE_PERMITE_ALTERAR_O_VALOR_DA_COMISSAO_GORJETA", 2, "Permite alterar o valor da comissão/gorjeta."},
    {"MervoPDV", 902, "Restaurante", "RESTAURANTE_PERMITE_EFETUAR_TRANSFERENCIAS_DE_MESA", 3, "Permite efetuar Transferências de mesa."},
    {"MervoPDV", 902, "Restaurante", "RESTAURANTE_PERMITE_IMPRIMIR_CONFERENCIA_DE_MESA", 4, "Permite imprimir conferência de mesa"},
};

}  // namespace

// Has to run before a ribbon button, a look-up or one of the callbacks is used. A new window with
// a button needs a row in kComandosDaSala, its rights in kPermissoesDaSala and a Registra call
// here, with the same text in the button row and in Registra.
void RegistraJanelasVendas() {
  // Both tables are constants at namespace level, so they stay valid after this function returns.
  // The rows of this one run in ascending order of their first number, from 80 to 1010.
  qv::app::RegistraComandos(kComandosDaSala);
  // Window names have no leading T here: the Pedido button opens TForm_Cadastro_Pedido, while its
  // rights stand under Form_Cadastro_Pedido. An action number has meaning only together with its
  // group: 2 is "Alterar" under 604 but "Inserir" under 605. Since stored user rights rely on
  // these codes, a new right needs an unused number rather than one taken from another.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesVendas();
  // The person window's commission look-up gets the sales' class.
  qv::core::TClasseDeCima<qv::registers::PapelComissao>::Instala<TComissaoDados>();
  // The compiler checks the template argument but not the text. If the text here and the one in
  // kComandosDaSala drift apart, the mismatch shows up only when the program runs.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Pedido>("TForm_Cadastro_Pedido");
  RegistraClassesOrcamento();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Orcamento>("TForm_Cadastro_Orcamento");
  RegistraClassesComissao();
  // This text appears three times: in the ribbon row, here, and in the link from TComissaoDados
  // just below. All three have to change together.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Comissao>("TForm_Cadastro_Comissao");
  // The person window's commission look-up offers "Incluir Novo" through it.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TComissaoDados", "TForm_Cadastro_Comissao");
  RegistraClassesPdv();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Pdv>("TForm_Cadastro_Pdv");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Configuracao_Pdv>("TForm_Cadastro_Configuracao_Pdv");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Bem_OrdemServico>("TForm_Cadastro_Bem_OrdemServico");
  RegistraClassesConsignacao();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Consignacao>("TForm_Cadastro_Consignacao");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_OrdemServico>("TForm_Cadastro_OrdemServico");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_DemonstrativoLocacao>("TForm_Cadastro_DemonstrativoLocacao");
  // "Incluir Novo" of a look-up over the assets opens their register on a new one.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TBem", "TForm_Cadastro_Bem_OrdemServico");
  // The service order's product look-up (TPesquisa::PesquisaClasseProdutoOs).
  qv::core::gui::TRegistroJanelas::Registra<TForm_Pesquisa_Produto_Ordem_Servico>(
      "TForm_Pesquisa_Produto_Ordem_Servico");
  // "Visualizar Pedido" of a receivable title prints the order in the company's layout.
  qv::finance::cobranca::SetImpressaoPedido([](const qv::data::DataSet& pedido) {
    // Runs at each print and not at registration, so it reads the settings of the company logged
    // in at that moment, and a changed setting can count from the next print.
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPEDIDO);
    TLayoutPedido layout{};
    // layout is an output and is used only when the call returns true. A false return stops the
    // print with an error instead of going on with the value-initialised layout.
    if (!EscolheLayoutPedido(0, true, cfg.Pedido().tipoimpressaopedido(), layout))
      throw qv::core::AppError("Tipo de Impressão do pedido não configurado!");
    const auto paginas = MontaImpressaoPedido(pedido, layout, cfg.Pedido().tiponomeempresa() == "F");
    // Holds pointers only; the reports themselves stay in paginas, which has to live until mostra
    // returns.
    std::vector<const report::Report*> relatorios;
    // The reference matters: if r were a copy, each stored pointer would point at a loop variable
    // that is gone on the next turn.
    for (const auto& r : paginas) relatorios.push_back(&r);
    SaidaImpressaoPedido().mostra(relatorios, "Pedido");
  });
  // The NF-e item's "Calcular Valor" opens the same markup calculator as the orders.
  qv::nfe::TForm_Cadastro_NFe::SetCalculoMarkup(
      [](qv::data::Currency custo, qv::data::Currency valor) -> std::optional<qv::data::Currency> {
        // A new dialog serves each calculation, so its row starts empty every time. It lives on
        // the stack and is destroyed on return, after the result has been read.
        TForm_Calculo_ValorViaMarkup d;
        d.cdsCalculo.Append();
        // The dialog works on the one row filled here. With a cost of 10.00 and a value of 15.00
        // it opens on MARKUP 0, CUSTO 10 and VALOR 15; the markup is not derived from the other
        // two on the way in.
        d.cdsCalculo.FieldByName("MARKUP").SetValue(qv::data::Variant(0.0));
        d.cdsCalculo.FieldByName("CUSTO").SetValue(qv::data::Variant(custo.ToDouble()));
        d.cdsCalculo.FieldByName("VALOR").SetValue(qv::data::Variant(valor.ToDouble()));
        d.cdsCalculo.Post();
        // Blocks until the dialog is closed. Its return code is not looked at; vExporta alone
        // decides whether the value is taken.
        d.exec();
        // An empty optional means that no value was taken over, which the caller can tell apart
        // from a calculated 0.00.
        if (!d.vExporta) return std::nullopt;
        // Reads the row again because VALOR may have changed in the dialog: opened with 15.00 and
        // left at 18.00, it returns 18.00. FromDouble turns the floating-point number back into
        // the Currency the caller expects.
        return qv::data::Currency::FromDouble(d.cdsCalculo.FieldByName("VALOR").AsFloat());
      });
}

}  // namespace qv::vendas
