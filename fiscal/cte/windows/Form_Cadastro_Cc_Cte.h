#pragma once
// "Carta de Correção": the correction letters of one CT-e. A letter lists its corrections, each
// naming a group and a field of the CT-e's XML layout (chosen from the lists of what may be
// corrected), the new value and, for a repeated group, the item's number; it is then registered
// with the tax authority as a correction event, printed, mailed and its status queried.

#include <cstdint>
#include <string>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon_mestredetalhe.h"

class QToolButton;
class QWidget;

namespace qv::core::gui {
class DbEdit;
class DbLookupCombo;
}  // namespace qv::core::gui
namespace qv::ui {
class RibbonGroup;
}

namespace qv::cte {

// A group of the layout that a letter may correct, with its fields (tag, description).
struct GrupoCorrecao {
  const char* tag;
  const char* descricao;
  std::vector<std::pair<const char*, const char*>> campos;
};
// The CT-e's correctable groups, in the order the lists offer them.
const std::vector<GrupoCorrecao>& GruposCorrecaoCTe();

class TForm_Cadastro_Cc_Cte : public qv::core::forms::TForm_heranca_cadastro_Ribbon_mestredetalhe {
  Q_OBJECT
  Q_PROPERTY(qlonglong codCte MEMBER codCte)

 public:
  explicit TForm_Cadastro_Cc_Cte(QWidget* parent = nullptr);
  ~TForm_Cadastro_Cc_Cte() override;

  // The CT-e whose letters are kept; set before the editor is shown.
  qlonglong codCte = 0;

  void Inserindo() override;
  bool AntesDePesquisar() override;
  bool Excluir() override;
  void editandoItem() override;
  void confirmaItem() override;
  void cxPageControl1Change() override;

  // The pick lists: every CFOP of the register, the groups and the fields of the chosen group.
  void SetaValoresCDSTemporarios();
  // The fields of `grupo` become the field list.
  void FiltraCampos(const std::string& grupo);
  // The value is picked from the CFOP list for a CFOP field, typed for any other.
  void MostraEditorValor();

  // The commands on the selected letter.
  void EnvioSimplificado();
  void Imprimir();
  void EnviarEmail();
  void VerificarServico();

  qv::data::DataSet cdsGrupos, cdsCampos, cdsCfop;
  QWidget* EditorValor() const;
  QWidget* ListaCfop() const;
  qv::ui::RibbonGroup* BarraOpcoes() const { return opcoes_; }

 protected:
  void FormShow() override;

 private:
  // The selected letter's status; -1 with no row.
  int StatusLinha() const;

  qv::core::gui::DbLookupCombo* grupo_ = nullptr;
  qv::core::gui::DbLookupCombo* campo_ = nullptr;
  qv::core::gui::DbLookupCombo* cfop_ = nullptr;
  qv::core::gui::DbEdit* valor_ = nullptr;
  qv::ui::RibbonGroup* opcoes_ = nullptr;
};

}  // namespace qv::cte
