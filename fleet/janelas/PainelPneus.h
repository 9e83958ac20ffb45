#pragma once
// The tyre positions panel of the vehicle window's "Pneus" tab: the axles of the vehicle's type
// drawn from pictures, front axle first, each position named "codigo_" + axle order + side; the
// data of the tyre on the selected position; and the actions on it. Clicking an empty position
// fits a loose tyre there, the menu removes, retires or sends the tyre to repair. Each action asks
// the vehicle's km and is one batch of movements (the km pass of the fitted tyres with it); the
// repair opens the maintenance window only once the removal is stored.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;

namespace qv::frota {

class TPainelPneus : public QWidget {
  Q_OBJECT
 public:
  explicit TPainelPneus(QWidget* parent = nullptr);
  ~TPainelPneus() override;

  // The vehicle whose tyres are shown, with its type; the lists are read again. With `tipoPorSalvar`
  // the vehicle's type was changed and not yet saved: its positions wait for the save.
  void SetVeiculo(std::int64_t codigo, std::int64_t codigoTipo, bool tipoPorSalvar = false);
  // Why no position is drawn (empty while the positions show).
  QString Aviso() const;
  void PesquisaPneu();
  void PesquisaEixo();
  void Desenha();

  // The user's acts on a position (also what the pictures' clicks run).
  void ClicaPosicao(const std::string& posicao);
  void Seleciona(const std::string& posicao);
  // False when the km prompt was cancelled or the removal failed (then shown).
  bool RemovePneu(bool inativa);
  void Remover();
  void Inativar();
  void EnviarParaReparo();
  // The maintenance list, behind the "Retornar" permission of the maintenance window.
  void AbreManutencoes();

  // The positions in the order drawn, and the picture file each one shows.
  std::vector<std::string> Posicoes() const;
  std::string ImagemDaPosicao(const std::string& posicao) const;
  const std::string& Selecionada() const { return selecionada_; }

  // Opens the maintenance window for insertion with the repair row; the key it saved (0: none).
  // Tests put their own in place.
  std::function<std::int64_t(const qv::data::DataSet&)> AbreManutencaoEmInsercao;

  qv::data::DataSet cdsPneus;
  qv::data::DataSet cdsEixos;
  qv::data::DataSet cdsReparo;

  // The eight pictures in the install root's Imagens folder, drawn there when missing.
  static void GaranteImagens();

 private:
  struct Posicao;
  void MostraPneu();
  void PoeImagem(QLabel* l, const char* arquivo);
  double PedeKm(bool& informado);
  std::int64_t PneuAtual() const;

  std::int64_t veiculo_ = 0;
  std::int64_t tipo_ = 0;
  bool tipoPorSalvar_ = false;
  QLabel* aviso_ = nullptr;
  std::string selecionada_;
  QWidget* desenho_ = nullptr;
  QGridLayout* grade_ = nullptr;
  std::vector<std::unique_ptr<Posicao>> posicoes_;
  std::vector<QLabel*> imagens_;
  QMenu* menu_ = nullptr;
  std::vector<std::pair<std::string, QLabel*>> dados_;
  QPushButton* btnRemover_ = nullptr;
  QPushButton* btnInativar_ = nullptr;
  QPushButton* btnReparo_ = nullptr;
  QPushButton* btnManutencoes_ = nullptr;
};

}  // namespace qv::frota
