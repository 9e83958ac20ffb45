#pragma once
// TForm_Fecha_Caixa: "Fechamento de Caixa", where a closed point-of-sale shift is conferred: the
// shift list, the conference against the computed totals and their differences, the per-kind
// registers, the consolidation into the accounts, its reversal and the closing printouts.

#include <map>
#include <memory>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/caixa/FechamentoCaixa.h"

class QFormLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::finance {

class GraficoPizza;

class TForm_Fecha_Caixa : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Fecha_Caixa(QWidget* parent = nullptr);
  ~TForm_Fecha_Caixa() override;

  bool Pesquisar() override;
  void Editar() override;
  void Gravar() override;
  void CancelaEdicao() override;

  // The ribbon's actions on the selected or loaded shift.
  void Consolidar();
  void Estornar();
  void ImprimeFechamento(bool sintetico);

  caixa::TurnoCaixa& Turno() { return turno_; }
  // The register tabs' buttons, by kind.
  void Incluir(caixa::Especie especie);
  void Salvar(caixa::Especie especie);
  void Cancelar(caixa::Especie especie);
  void Baixar(caixa::Especie especie);
  // The registers under their kinds' names: "Salvar" writes the panel's record, "Baixar" writes off
  // the focused row ("Crediario" is the receivable notes' register).
  void InsereCartao() { Salvar(caixa::Especie::Cartao); }
  void InsereCheque() { Salvar(caixa::Especie::Cheque); }
  void InsereCrediario() { Salvar(caixa::Especie::Notas); }
  void InsereCarteirasDigitais() { Salvar(caixa::Especie::CarteiraDigital); }
  void InsereDespesa() { Salvar(caixa::Especie::Despesa); }
  void InsereSangria() { Salvar(caixa::Especie::Sangria); }
  void InsereSuprimento() { Salvar(caixa::Especie::Suprimento); }
  void BaixaCartao() { Baixar(caixa::Especie::Cartao); }
  void BaixaCheque() { Baixar(caixa::Especie::Cheque); }
  void BaixaCrediario() { Baixar(caixa::Especie::Notas); }
  void BaixaCarteirasDigitais() { Baixar(caixa::Especie::CarteiraDigital); }
  void BaixaDespesa() { Baixar(caixa::Especie::Despesa); }
  void BaixaSangria() { Baixar(caixa::Especie::Sangria); }
  void BaixaSuprimento() { Baixar(caixa::Especie::Suprimento); }
  // Shows every figure of the loaded shift again.
  void AtualizaTela();
  // A conferred kind typed and left: the differences and the chart follow it.
  void CalculaDiferencaOnExit(const std::string& campo, qv::data::Currency valor);
  // The space key or a click on a row's mark: marks or unmarks it and totals the marked rows.
  void MarcaDesmarcaRegistro(qv::data::DataSet& ds);
  // "Limpar Seleção": unmarks every row of the shown list.
  void LimpaSelecaoAtual();
  // The shown list changed: its filter columns, its filter and its totals.
  void AtualizaAbaAtiva();
  // Empties the shift's rows and the status bar, as a cancel leaves the window.
  void LimpaCaixa();
  // The card panel's administrator: its payment term dates the first instalment, its accounts are
  // proposed and instalments allowed only for credit cards sold in instalments.
  void PesquisaAdministradora();
  // The administrator of the focused card row: picked in the search window, or given.
  void AlteraAdministradoraCartao();
  void AplicaAdministradoraCartao(std::int64_t codigo, const std::string& descricao);
  // The register tab of a chart slice's kind.
  void AbreAbaDoGrafico(const QString& nome);
  QTabWidget* Abas() const { return abas_; }
  // Where the printouts go (a folder of PDFs); empty: the user's documents folder.
  void SetPastaImpressao(const QString& pasta) { pastaImpressao_ = pasta; }

 private:
  struct Registro;
  void MontaPesquisa();
  void MontaApresentado();
  void MontaDinheiro();
  void MontaRegistro(caixa::Especie especie, const QString& aba, const char* nome, qv::data::DataSet& ds);
  void MontaEditoresRegistro(caixa::Especie especie, Registro& r, QFormLayout* esquerda, QFormLayout* direita,
                             const QString& sufixo);
  QGroupBox* MontaOperacoesRegistro(caixa::Especie especie, Registro& r, const QString& sufixo);
  void MontaLista(const QString& aba, const char* nome, qv::data::DataSet& ds, bool marca);
  // The account cells of a register's grid, each a list of the window's (expenses: their own plans and the
  // money account; transfers: the receiving account).
  void EditorContas(QTableView& grade, qv::data::DataSet& ds, bool despesa, bool transferencia);
  void MontaBarraFiltro(QWidget* pai);
  void CarregaListas();
  // The shifts the panel's filters find, as the list shows them.
  void LePesquisa(qv::data::DataSet& lidos) const;
  void PreparaListas();
  void AplicaFiltroGrid();
  void CarregaFiltroGrid();
  void CalculaTotalSelecionado();
  void MontaGrafico();
  void AtualizaBarraStatus();
  qv::data::DataSet* DataSetAbaAtiva();
  void EscondeDados(Registro& r, bool incluindo);
  // The client of a cheque or note by its typed code (Enter, Tab) or picked in the search (the box's
  // button); the bank of a cheque picked in its search.
  void PesquisaCliente(caixa::Especie especie, bool porBotao);
  void PesquisaBancoCheque();
  void LiberaTipoPessoaCheque(Registro& r, bool livre);
  std::int64_t CaixaSelecionado(std::string* status = nullptr, std::string* conferido = nullptr);

  caixa::TurnoCaixa turno_;
  qv::data::DataSet cdsContas_, cdsPlanos_, cdsPlanosDespesa_, cdsCentros_, cdsAdministradoras_;
  std::map<caixa::Especie, std::unique_ptr<Registro>> registros_;
  std::map<qv::data::DataSet*, std::unique_ptr<qv::core::gui::DataSetTableModel>> modelos_;
  QTabWidget* abas_ = nullptr;
  QCheckBox* chkData_ = nullptr;
  QCheckBox* chkConferido_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QRadioButton* rbSim_ = nullptr;
  std::map<std::string, QLineEdit*> conferencia_;
  std::map<std::string, QLabel*> apurado_, diferenca_, vendas_;
  QLabel* lblFuncionario_ = nullptr;
  QLabel* lblStatusTurno_ = nullptr;
  GraficoPizza* grafico_ = nullptr;
  QComboBox* cbConta_ = nullptr;
  QComboBox* cbPlano_ = nullptr;
  QComboBox* cbCentro_ = nullptr;
  QLabel* lblValorDinheiro_ = nullptr;
  QComboBox* cmbFiltro_ = nullptr;
  QLineEdit* edtPesquisa_ = nullptr;
  QLabel* lblSelecionado_ = nullptr;
  QLabel* lblValorTotal_ = nullptr;
  QToolButton* btnConsolidar_ = nullptr;
  // The save under way is the consolidation's (Consolidar runs the window's save).
  bool consolidando_ = false;
  QString pastaImpressao_;
  int diasPagamentoCartao_ = 0;
};

}  // namespace qv::finance
