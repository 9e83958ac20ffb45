#pragma once
// TForm_Cadastro_Orcamento: "Emissão de Orçamento". The search tab lists the company's quotations
// (number, client, issue date, status, totals, the order made from it); the data tab takes a
// quotation: client, seller, payment type and term, delivery address, observation and the items
// entered one at a time (price from the list, the client's table or a promotion, the stock at the
// principal location less what the quotation holds). The arithmetic is the sales pricing module's
// with the quotation's policy. "Opções Orçamento" prints, mails and clones a quotation and fills
// the order window from it. The search list is read a page at a time, newest first.

#include <memory>
#include <string>

#include "sales/PrecoPedido.h"
#include "sales/janelas/DadosDestinatario.h"
#include "sales/janelas/JanelaDocumentoVenda.h"
#include "core/data/PaginaPesquisa.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace qv::registers {
class TPessoaEndereco;
}
namespace qv::core::forms {
class TBarraPagina;
}

namespace qv::vendas {

class TOrcamento;
struct FiltroOrcamento;
class TForm_Cadastro_Pedido;

class TForm_Cadastro_Orcamento : public TJanelaDocumentoVenda {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Orcamento(QWidget* parent = nullptr);
  ~TForm_Cadastro_Orcamento() override;

  // ---- the register steps ----
  bool Pesquisar() override;
  void Novo() override;
  void Editar() override;
  void Incluir() override;
  void Gravar() override;
  bool Excluir() override;
  void CancelaEdicao() override;
  // A captured quotation opens for viewing with "Salvar" disabled.
  bool ValidaStatus() override { return alteracaoPermitida_; }

  // ---- "Opções Orçamento" ----
  void Clonar();
  // Reads the next page of the search onto the list ("Mais orçamentos").
  void MaisOrcamentos();
  // The order window filled from the selected quotation; nullptr when refused.
  TForm_Cadastro_Pedido* GerarPedido();

  // ---- header ----
  void PesquisaDestinatario();
  void PesquisaFuncionario();
  // The hints of the client and the seller (on their names): contact, address, postcode and state;
  // empty while there is no such person.
  std::string HintDestinatario() const;
  std::string HintFuncionario() const;
  void CalculaDescontoOrcamento();
  // "Prazo" offers the standard payment terms and the current client's own.
  void CarregaPrazos();
  qv::data::DataSet cdsPrazo;
  // "Tabela Preço", shown under the quotation setting `alteratabelaprecocliente`, read-only while
  // the quotation has items.
  void ExibeTabelaPreco();
  void BloqueiaTabelaPreco();
  qv::data::DataSet cdsTabelaPrecoProduto;
  // A changed payment type prices every item again.
  void RecalculaValoresTrocaPrazo();

  // ---- item panel ----
  void AlterarItem() override;
  void ExcluirItem() override;
  void SalvarItem() override;
  void GravaItem(ItemPreco& item);
  void PesquisaProduto() override;
  double QuantidadeProdutoOrcamento(std::int64_t produto) const { return QuantidadeNoDocumento(produto); }
  void Soma();

 private:
  TDadosDestinatario vDadosDestinatario;
  TDadosDestinatario vDadosFuncionario;
  void MontaFiltros();
  void MontaDados();
  void MontaItens();
  void MontaOpcoes();
  void CriaDataSets();
  void PreencheDadosIniciaisOrcamento();
  void PreencheQuantidades();
  void ExibeDadosItem(bool exibe) override;
  void LimpaDados();
  bool LinhaSelecionada(const char* mensagem) const;
  ItemPreco ItemAtual() const override;
  void GravaItemAtual(const ItemPreco& item) override;
  void AplicaTotais(const TotaisPedido& t);
  void MostraTotais();
  void MostraEndereco();
  // The client's and seller's texts read again, the client with the delivery address.
  void MostraDicas(const qv::registers::TPessoaEndereco* entrega);
  void EnderecoEntregaEscolhido(const qv::registers::TPessoaEndereco& endereco) override;
  void Estoque(std::int64_t produto, std::int64_t grade) override;
  void HabilitaDescontoItem(ItemPreco& item);

  std::unique_ptr<TOrcamento> vOrcamento;
  bool alteracaoPermitida_ = true;

  // search filters
  QCheckBox* chkNumero_ = nullptr;
  QLineEdit* edtNumero_ = nullptr;
  QCheckBox* chkDestinatario_ = nullptr;
  QLineEdit* edtDestinatario_ = nullptr;
  QComboBox* cmbStatus_ = nullptr;

  // header
  QLineEdit* edtVendedor = nullptr;
  QButtonGroup* rgTipoPagamento_ = nullptr;
  QLineEdit* edtDescontoOrcamento_ = nullptr;
  QLineEdit* edtTotalLiquidoST_ = nullptr;
  QLabel* lblTabelaPreco_ = nullptr;
  QComboBox* lcbTabelaPreco_ = nullptr;
  bool exibeTabelaPreco_ = false;

  // paging of the search list
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  std::unique_ptr<FiltroOrcamento> filtroPagina_;  // the filters of the search being paged
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;
  qv::core::PosicaoPagina posicaoPagina_;  // after the last row read
};

}  // namespace qv::vendas
