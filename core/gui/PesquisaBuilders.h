#pragma once
// Builders of the filter groups of report and list dialogs: a code-and-name look-up, a period and
// a tag list, each switched on by its check box. A dialog keeps its builders and runs each Build.

#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace qv::core::gui {

class IPesquisaUseCase;
class TButtonEdit;
class TTokenEdit;

class IPesquisaBuilder {
 public:
  virtual ~IPesquisaBuilder() = default;
  // Wires the controls (once) and puts them in their starting state: box unticked, fields shut.
  virtual void Build() = 0;
};

class TPesquisaBuilder : public IPesquisaBuilder, public std::enable_shared_from_this<TPesquisaBuilder> {
 public:
  static std::shared_ptr<TPesquisaBuilder> New(std::shared_ptr<IPesquisaUseCase> useCase);
  std::shared_ptr<TPesquisaBuilder> onCheckBox(QCheckBox* caixa);
  std::shared_ptr<TPesquisaBuilder> andButtonEdit(TButtonEdit* codigo);
  std::shared_ptr<TPesquisaBuilder> andTextEdit(QLineEdit* nome);
  void Build() override;

 private:
  void Limpa();
  void Busca(bool peloCodigo);
  std::shared_ptr<IPesquisaUseCase> useCase_;
  QCheckBox* caixa_ = nullptr;
  TButtonEdit* codigo_ = nullptr;
  QLineEdit* nome_ = nullptr;
  bool ligado_ = false;
};

class TPesquisaDataBuilder : public IPesquisaBuilder, public std::enable_shared_from_this<TPesquisaDataBuilder> {
 public:
  static std::shared_ptr<TPesquisaDataBuilder> New(QCheckBox* caixa);
  std::shared_ptr<TPesquisaDataBuilder> onStartDateEdit(QDateEdit* inicio);
  std::shared_ptr<TPesquisaDataBuilder> andEndDateEdit(QDateEdit* fim);
  void Build() override;

 private:
  void Abre(bool aberto);
  QCheckBox* caixa_ = nullptr;
  QDateEdit* inicio_ = nullptr;
  QDateEdit* fim_ = nullptr;
  bool ligado_ = false;
};

class TPesquisaTagBuilder : public IPesquisaBuilder, public std::enable_shared_from_this<TPesquisaTagBuilder> {
 public:
  static std::shared_ptr<TPesquisaTagBuilder> New(TTokenEdit* tags);
  std::shared_ptr<TPesquisaTagBuilder> onCheckBox(QCheckBox* caixa);
  void Build() override;

 private:
  void Abre(bool aberto);
  TTokenEdit* tags_ = nullptr;
  QCheckBox* caixa_ = nullptr;
  bool ligado_ = false;
};

}  // namespace qv::core::gui
