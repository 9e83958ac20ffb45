#pragma once
// The plain registers of short lists (job functions, sectors, person tags): the base register
// window over one class, a code shown read-only and one upper-case name. Each member is its table.

#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QLineEdit;

namespace qv::registers {

struct TDefinicaoCadastroSimples {
  const char* objeto;         // the window's name, also the name its permissions are kept under
  const char* titulo;
  const char* classe;
  const char* campoNome;      // the property of the name editor
  const char* legendaGrade;   // the grid caption of the name
  const char* legendaDados;   // the caption of the name on the data page
  int tamanhoNome;
};

class TForm_Cadastro_Simples : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  TForm_Cadastro_Simples(const TDefinicaoCadastroSimples& definicao, QWidget* parent);
  ~TForm_Cadastro_Simples() override;

  bool DepoisDeDeEditar() override;
  QLineEdit* EditorNome() const { return nome_; }

 private:
  QLineEdit* nome_ = nullptr;
};

class TForm_Cadastro_Funcao : public TForm_Cadastro_Simples {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Funcao(QWidget* parent = nullptr);
};

class TForm_Cadastro_Setor : public TForm_Cadastro_Simples {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Setor(QWidget* parent = nullptr);
};

class TForm_Cadastro_Tags : public TForm_Cadastro_Simples {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Tags(QWidget* parent = nullptr);
};

}  // namespace qv::registers
