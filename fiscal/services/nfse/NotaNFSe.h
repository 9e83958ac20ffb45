#pragma once
// One NFS-e as it is edited: its header row, its service lines and the lines as they were loaded
// (the save compares the two). The NFS-e window edits these datasets in place; a document's builder
// fills them with no window, and the built note then becomes a new window's.

#include "platform/data/DataSet.h"

namespace qv::servicos {

struct TNotaNFSe {
  TNotaNFSe();
  virtual ~TNotaNFSe();
  TNotaNFSe(const TNotaNFSe&) = delete;
  TNotaNFSe& operator=(const TNotaNFSe&) = delete;

  qv::data::DataSet cdsDados;  // one row, the header
  qv::data::DataSet cdsItens;  // the service lines
  qv::data::DataSet cdsItensOld;
};

}  // namespace qv::servicos
