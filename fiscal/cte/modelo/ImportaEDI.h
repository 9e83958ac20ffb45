#pragma once
// The shippers' text files of NF-e to carry, one NF-e a line in 64 columns separated by "|":
// lines of one pre-document number become one CT-e. The file is outside input: its lines are
// bounded by the layout's columns, and every column is converted by its field's type.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::cte {

// What the import uses of one line, already converted (implied decimals kept as written).
struct LinhaEDI {
  int linha = 0;  // in the file, from 1
  std::string chaveNFe, placaPrincipal, placaCarreta;
  double bcIcms = 0, aliquotaIcms = 0, valorNFe = 0, pesoLiquido = 0;
  std::string cnpjEmitente;
  std::int64_t cidadeEmitente = 0, cidadeDestino = 0;
  std::string ufDestino, documentoDestino, ieDestino, nomeDestino, enderecoDestino, complementoDestino,
      bairroDestino, cepDestino;
  std::int64_t numeroDestino = 0;
  std::int64_t preConhecimento = 0;
  bool temPreConhecimento = false;
  bool redespacho = false;
  std::string documentoRedespacho, ieRedespacho, razaoRedespacho, enderecoRedespacho, complementoRedespacho,
      bairroRedespacho, cepRedespacho, ufRedespacho;
  std::int64_t numeroRedespacho = 0, cidadeRedespacho = 0;
};

// The columns of one line: "|" separates, a column opened by a double quote runs to its closing
// quote (a doubled quote standing for one).
std::vector<std::string> ColunasEDI(std::string_view linha);
// Every line of the file, sorted by pre-document number (a line without one first, the file's
// order kept among equals); a blank line is no line. A line of more than 64 columns raises "Erro na linha: <n>" naming
// the limit.
std::vector<LinhaEDI> LeArquivoEDI(std::string_view texto);

// The largest file read.
inline constexpr std::size_t kTamanhoMaximoEDI = 64u << 20;
// The lines of the file at `caminho` (as LeArquivoEDI); "Arquivo Inválido!" when it cannot be read
// or is larger than kTamanhoMaximoEDI.
std::vector<LinhaEDI> AbreArquivoEDI(const std::string& caminho);

}  // namespace qv::cte
