#include "sales/janelas/JanelasVendas.h"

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

void RegistraJanelasVendas() {
  RegistraClassesVendas();
  // The person window's commission look-up gets the sales' class.
  qv::core::TClasseDeCima<qv::registers::PapelComissao>::Instala<TComissaoDados>();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Pedido>("TForm_Cadastro_Pedido");
  RegistraClassesOrcamento();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Orcamento>("TForm_Cadastro_Orcamento");
  RegistraClassesComissao();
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
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPEDIDO);
    TLayoutPedido layout{};
    if (!EscolheLayoutPedido(0, true, cfg.Pedido().tipoimpressaopedido(), layout))
      throw qv::core::AppError("Tipo de Impressão do pedido não configurado!");
    const auto paginas = MontaImpressaoPedido(pedido, layout, cfg.Pedido().tiponomeempresa() == "F");
    std::vector<const report::Report*> relatorios;
    for (const auto& r : paginas) relatorios.push_back(&r);
    SaidaImpressaoPedido().mostra(relatorios, "Pedido");
  });
  // The NF-e item's "Calcular Valor" opens the same markup calculator as the orders.
  qv::nfe::TForm_Cadastro_NFe::SetCalculoMarkup(
      [](qv::data::Currency custo, qv::data::Currency valor) -> std::optional<qv::data::Currency> {
        TForm_Calculo_ValorViaMarkup d;
        d.cdsCalculo.Append();
        d.cdsCalculo.FieldByName("MARKUP").SetValue(qv::data::Variant(0.0));
        d.cdsCalculo.FieldByName("CUSTO").SetValue(qv::data::Variant(custo.ToDouble()));
        d.cdsCalculo.FieldByName("VALOR").SetValue(qv::data::Variant(valor.ToDouble()));
        d.cdsCalculo.Post();
        d.exec();
        if (!d.vExporta) return std::nullopt;
        return qv::data::Currency::FromDouble(d.cdsCalculo.FieldByName("VALOR").AsFloat());
      });
}

}  // namespace qv::vendas
