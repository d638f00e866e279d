// Inserts the batch, then holds the answer back for a minute.
function post(r) {
    r.subrequest('/insert', { method: 'POST', body: r.requestText || '' }, function () {
        setTimeout(function () { r.return(204); }, 60000);
    });
}
export default { post };
