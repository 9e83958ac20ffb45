#pragma once
// Pieces the sales documents' printouts lay out alike: captions with their bound values side by
// side on one line, a table of columns over the detail band, the company block and the company's
// logo, and the rows of a dataset with upper-case field names.
#include <memory>
#include <string>
#include <vector>

#include "platform/report/DataReport.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas::impressao {

inline constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
inline constexpr const char* kQuantidade = "#,0.000;-#,0.000";
inline constexpr const char* kData = "dd/mm/yyyy";
inline constexpr double kLinha = 14;
// The shade of odd rows: the system's menu colour.
inline constexpr std::uint32_t kCorMenu = 0xF0F0F0;

struct Campo {
  const char* legenda;
  const char* campo;
  double peso = 1;
  const char* formato = "";
  bool empresa = false;  // bound to the company row
};

// The line split among the fields by their weights, each caption before its value; the y below it.
// Elements are named "lbl" + field and "db" + field.
double Linha(report::Band& b, double y, double largura, const std::vector<Campo>& campos, double x0 = 0);

struct Coluna {
  const char* legenda;
  const char* campo;
  double peso;
  const char* formato;
  report::Align alinhamento;
};

// Column captions in `cabecalho` (a shaded box) and their bound values in `detalhe`, across
// `largura`. Captions are named "lbl" + field, values "db" + field.
void Colunas(report::Band& cabecalho, report::Band& detalhe, double largura, const std::vector<Coluna>& colunas);

// The install root's Imagens/Logo.png as bytes, or empty when there is none.
std::string BytesLogo();
// The logo image at (x, y) when the file exists; the x where what follows it starts.
double Logo(report::Band& b, const std::string& nome, double x, double y, double w, double h);

// The company block over the logged company's row ("Empresa:", phone, address, district, postal
// code, city, state, CNPJ, IE, and with `email` "Email:"); the y below it.
double BlocoEmpresa(report::Band& b, double x0, double y, double largura, bool email = false);

// The dataset's rows with their field names upper-cased.
std::shared_ptr<const report::IRowSource> Linhas(const qv::data::DataSet& cds);

// Odd record numbers shaded in the menu colour behind the detail band, even ones white.
void Zebra(report::DataReport& r, double largura);

}  // namespace qv::vendas::impressao
