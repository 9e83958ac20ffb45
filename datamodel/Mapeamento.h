#pragma once
// The mapping table: one TCampos per property of every domain class (class, property, caption,
// table, column, type, size, flags, joins), built once at start, and its look-ups.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/Campos.h"
#include "core/data/Mapeamento.h"

namespace qv::datamodel {

using qv::core::TCampos;
using qv::core::TProperty;
using qv::core::TTipoEspecial;
using qv::data::TFieldType;

// The two descriptor factories: texts trimmed, values Null. `reserved` is ignored.
TCampos CriaCampo(std::string_view NomeClasse, std::string_view NomeCampo, std::string_view Descricao,
                  std::string_view NomeBancoDados, TFieldType TipoCampo, std::string_view Tabela, std::uint8_t Size,
                  bool requerido, bool key, TTipoEspecial FormatacaoEspecial, std::string_view CampoForenkey,
                  std::string_view CampoLigacao, int reserved, std::string_view TabelaLigacaoSecundario,
                  std::string_view ForenkeyLigacaoSecundaria, std::string_view ColunaLigacaoSecundario,
                  bool EForeignKey);
// The same for text fields longer than 255.
TCampos CriaCampoLongo(std::string_view NomeClasse, std::string_view NomeCampo, std::string_view Descricao,
                       std::string_view NomeBancoDados, TFieldType TipoCampo, std::string_view Tabela, int Size,
                       bool requerido, bool key, TTipoEspecial FormatacaoEspecial, std::string_view CampoForenkey,
                       std::string_view CampoLigacao, int reserved, std::string_view TabelaLigacaoSecundario,
                       std::string_view ForenkeyLigacaoSecundaria, std::string_view ColunaLigacaoSecundario,
                       bool EForeignKey);

// Builds the program's mapping table, one block of descriptors per domain class.
std::vector<TCampos> CarregaMapeamento();

// A mapping table with its indexes: looking a class up costs the size of that class, not of the table.
class TMapeamento : public qv::core::IMapeamento {
 public:
  explicit TMapeamento(std::vector<TCampos> tabela);

  std::vector<TCampos> GetCamposClasse(std::string_view nomeClasse) const override;
  TProperty GetGeneratorClasse(std::string_view nomeClasse) const override;
  bool ClasseMapeada(std::string_view nomeClasse) const override;
  const std::vector<std::string>& ColunasSigilosas(std::string_view tabela) const override;

  const std::vector<TCampos>& Tabela() const { return tabela_; }
  // The class names in table order, each once.
  const std::vector<std::string>& Classes() const { return classes_; }

 private:
  std::vector<TCampos> tabela_;
  // The table as objects receive it (integers without a size, no values): an object's fields
  // share these descriptors' attributes.
  std::vector<TCampos> paraObjetos_;
  std::vector<std::string> classes_;
  std::unordered_map<std::string, std::vector<std::uint32_t>> porClasse_;  // upper-case name
  std::unordered_map<std::string, TProperty> generators_;                  // exact name
  struct HashTexto {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Lower-case table without schema -> its secret columns; looked up without copying the name.
  std::unordered_map<std::string, std::vector<std::string>, HashTexto, std::equal_to<>> sigilosas_;
};

// Builds the program's table and registers it as the mapping the record layer uses.
std::shared_ptr<const TMapeamento> RegistraMapeamento();

// The generator entry of a class for a given table (the rule-named sequences come from its CODIGO
// descriptor); classes outside the generator table get {2, ""}.
TProperty GetGeneratorClasse(const std::vector<TCampos>& tabela, std::string_view nomeClasse);

}  // namespace qv::datamodel
