#pragma once
// TForm_Cadastro_OrdemServico: "Ordem de Serviço", the window of the service orders. Its search page
// lists the company's orders (every order at opening) and filters them by number alone, or by
// client, vehicle plate, status and the emission and delivery periods; an overdue delivery shows red.
// Its data page takes one order: client, technician and asset looked up by code or by button with
// their hints, the product lines (the principal location's free stock less what the order's other
// lines take, the product's maximum discount) and the service lines, each entered in its panel, and
// the order's discount shared over the lines; saved in one batch, numbered by the server.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/data/DataSet.h"

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "sales/nfe/NFeOrdemServico.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace qv::core {
class TClasseBase;
}
namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {
struct TNFeEmMontagem;
}
namespace qv::servicos {
struct TNFSeEmMontagem;
}

namespace qv::vendas {

struct FiltroOrdemServico;
class TOrdemServico;


class TForm_Cadastro_OrdemServico : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_OrdemServico(QWidget* parent = nullptr);
  ~TForm_Cadastro_OrdemServico() override;

  // The filters as the panel holds them; a filter switched on without its value raises its message.
  bool Pesquisar() override;
  // "Filtrar": the filter defaults (open orders of the last 15 days), then the panel shown or hidden.
  void Filtrar();
  bool FiltroVisivel() const;
  // "&Excluir": the list's order, unless finished, after the confirmation.
  bool Excluir() override;
  // "Finalizar Ordem Serviço" and "Reabrir O.S não Faturadas" on the list's order; the list is
  // searched again and put back on it, also after a refusal. An empty list does nothing.
  void FinalizarOrdemServico();
  void ReabrirOrdemServico();
  // "Faturar": the list's order, as stored now, through the service orders' receipt screen; refused
  // when there is none, it was received, its total is 0 or the cash receipt is not configured.
  void Faturar();
  // "Estornar": the list's order's billing undone, after the refusals and the confirmation.
  void Estornar();
  // "Gerar NF-e": the products of the list's billed order on a new note of the NF-e window, which
  // is left open for the user; its save links the note to the order. This window then closes.
  void GerarNFeOrdemServico();
  // "Gerar NFS-e": the services of the list's billed order on a new NFS-e of the NFS-e window, once
  // every service carries what an NFS-e needs. This window then closes.
  void GerarNFSeOrdemServico();

  // ---- the data page ----
  void Novo() override;
  void Editar() override;
  void Incluir() override;
  void Gravar() override { Incluir(); }
  void CancelaEdicao() override;
  bool ValidaStatus() override { return alteracaoPermitida_; }
  // "Clonar": a new order with the list's order's client, asset and lines.
  void Clonar();
  // The look-ups: `botao` opens the search window, else the code typed is read.
  void PesquisaDestinatario(bool botao);
  void PesquisaResponsavel(bool botao);
  void PesquisaBem(bool botao);
  void PesquisaProdutoOS(bool botao);
  void PesquisaServicoOS(bool botao);
  // The line technicians and the receiver: the kind's three fields of the line.
  enum class PessoaLinha { ResponsavelProduto, RecebedorProduto, ResponsavelServico };
  void PesquisaPessoaLinha(PessoaLinha qual, bool botao);
  // "Desc. Ordem Serviço" left: checked, shared over the lines, the totals again.
  void AplicaDescontoOS();
  void CalculaTotais();
  QString HintDestinatario() const;
  QString HintBem() const;

  // The product lines' panel ("Dados Produto") and the service lines' ("Dados Serviço").
  void IncluirProduto();
  void AlterarProduto();
  void SalvarProduto();
  void CancelarProduto();
  void ExcluirProduto();
  void IncluirServico();
  void AlterarServico();
  void SalvarServico();
  void CancelarServico();
  void ExcluirServico();

  qv::data::DataSet cdsProdutosOS;
  qv::data::DataSet cdsServicosOS;
  qv::data::DataSet cdsEstoqueProdutoOS;

 private:
  void CriaDataSets();
  void MontaDados();
  QWidget* MontaLinhas(bool produtos);
  void MostraPainel(bool produtos, bool aberto);
  void LimpaDados();
  void CarregaInformacoes();
  void InformacaoDestinatario(const qv::core::TClasseBase& pessoa);
  void InformacaoBem(const qv::core::TClasseBase& bem);
  void ConsultaEstoque();
  void RecalculaLinha(qv::data::DataSet& cds);
  void PreencheQuantidades();
  double QuantidadeNaOrdem(std::int64_t produto) const;
  void AbreEdicao();
  void ConfereDatas();
  void MontaFiltros();
  FiltroOrdemServico FiltroDaTela() const;
  void MontaOpcoes();
  // `acao` on the list's order under `espera`, then the list searched again on the same order.
  void MudaStatusDaLinha(const char* espera, void (*acao)(std::int64_t));

  QWidget* painelFiltros_ = nullptr;
  QComboBox* cmbStatus_ = nullptr;
  QCheckBox* cbEmissao_ = nullptr;
  QDateEdit* dtEmissaoInicio_ = nullptr;
  QDateEdit* dtEmissaoFim_ = nullptr;
  QCheckBox* cbNumero_ = nullptr;
  QLineEdit* edtNumero_ = nullptr;
  QCheckBox* cbDestinatario_ = nullptr;
  QLineEdit* edtDestinatario_ = nullptr;
  QCheckBox* cbEntrega_ = nullptr;
  QDateEdit* dtEntregaInicio_ = nullptr;
  QDateEdit* dtEntregaFim_ = nullptr;
  QCheckBox* cbPlaca_ = nullptr;
  QLineEdit* edtPlaca_ = nullptr;

  std::unique_ptr<TOrdemServico> vOrdemServico;
  bool alteracaoPermitida_ = true;
  bool produtoIncluido_ = false, produtoAlterado_ = false, servicoIncluido_ = false;
  double quantidadeAntesAlterar_ = 0;
  // What the order's product lines take of each product, the line open in its panel apart.
  std::map<std::int64_t, double> quantidades_;
  struct Informacao {
    std::string Cnpj, Cpf, IE, Fone, CEP, Logradouro, Numero, Complemento, Bairro, CodMunicipio, Municipio, UF,
        CodPais, Pais;
  } destinatario_;
  struct InformacaoDoBem {
    int Tipo = -1;
    std::string Nome, Marca, Modelo, NumeroSerie, Acessorios, Placa, Fabricante, Ano, Chassi;
  } bem_;

  QLineEdit* edtCliente_ = nullptr;
  QLineEdit* edtResponsavel_ = nullptr;
  QLineEdit* edtBem_ = nullptr;
  QLineEdit* edtDescontoOS_ = nullptr;
  QLabel* imgCliente_ = nullptr;
  QLabel* imgBem_ = nullptr;
  QWidget* mmDefeito_ = nullptr;
  QTabWidget* paginasLinhas_ = nullptr;
  struct PainelLinhas {
    QTableView* grade = nullptr;
    std::unique_ptr<qv::core::gui::DataSetTableModel> modelo;
    QGroupBox* painel = nullptr;
    QLineEdit* codigo = nullptr;
    QLineEdit* nome = nullptr;
    QLineEdit* quantidade = nullptr;
    QLineEdit* desconto = nullptr;
    QLineEdit* responsavel = nullptr;
    QPushButton *salvar = nullptr, *cancelar = nullptr, *incluir = nullptr, *excluir = nullptr, *alterar = nullptr;
  } produtos_, servicos_;
  QLineEdit* edtEstoque_ = nullptr;
  QLineEdit* edtRecebedor_ = nullptr;
};


}  // namespace qv::vendas
